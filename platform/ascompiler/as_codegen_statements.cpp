// Code generation of statements: blocks, conditions, loops, returns, exceptions and functions.
#include "platform/ascompiler/as_codegen.h"

namespace qzas::codegen {

// Two passes over one list: the order is kept within each. The statements of a nested Block go
// through Statement one by one and are not reordered.
void CGen::StatementList(const std::vector<std::unique_ptr<SStmt>>& list)
{
    // Functions declared in a list exist before its first statement runs.
    for (const auto& s : list)
        if (s->kind == EStmt::Function) Statement(*s);
    for (const auto& s : list)
        if (s->kind != EStmt::Function) Statement(*s);
}

void CGen::Statement(const SStmt& s)
{
    m_e->SetPosition(s.line, s.column);
    switch (s.kind) {
    case EStmt::Empty: break;
    case EStmt::Expr: Expr(*s.e1, false); break;
    case EStmt::Var: Var(s); break;
    case EStmt::Block: for (const auto& c : s.body) Statement(*c); break;
    case EStmt::If: {
        int elseLabel = m_e->NewLabel();
        JumpIfFalse(*s.e1, elseLabel);
        Statement(*s.s1);
        if (s.s2) {
            int end = m_e->NewLabel();
            m_e->Branch(aJump, end);
            m_e->Bind(elseLabel);
            Statement(*s.s2);
            m_e->Bind(end);
        } else
            m_e->Bind(elseLabel);
        break;
    }
    case EStmt::While: {
        int top = m_e->NewLabel(), end = m_e->NewLabel();
        m_e->Bind(top);
        JumpIfFalse(*s.e1, end);
        // 'continue' goes back to top, where the condition is tested again.
        Loop(*s.s1, end, top);
        m_e->Branch(aJump, top);
        m_e->Bind(end);
        break;
    }
    case EStmt::DoWhile: {
        int top = m_e->NewLabel(), next = m_e->NewLabel(), end = m_e->NewLabel();
        m_e->Bind(top);
        // 'continue' goes to next, not top, so the condition is still tested before another pass.
        Loop(*s.s1, end, next);
        m_e->Bind(next);
        Expr(*s.e1, true);
        m_e->Branch(aIf, top);
        m_e->Bind(end);
        break;
    }
    case EStmt::For: {
        if (s.s3) Var(*s.s3);
        else if (s.e1) Expr(*s.e1, false);
        int top = m_e->NewLabel(), next = m_e->NewLabel(), end = m_e->NewLabel();
        m_e->Bind(top);
        if (s.e2) JumpIfFalse(*s.e2, end);
        // 'continue' goes to next so that the step expression runs; a jump to top would skip it.
        Loop(*s.s1, end, next);
        m_e->Bind(next);
        if (s.e3) Expr(*s.e3, false);
        m_e->Branch(aJump, top);
        m_e->Bind(end);
        break;
    }
    case EStmt::ForIn: ForIn(s); break;
    case EStmt::Break:
    case EStmt::Continue: {
        bool isBreak = s.kind == EStmt::Break;
        if (m_loops.empty()) Fail(s, std::string("'") + (isBreak ? "break" : "continue") + "' outside a loop");
        const SLoop& l = m_loops.back();
        // The depth was noted when the loop began. A difference means the jump would start inside
        // a 'try' or 'catch' guarded by 'finally' and pass over that block.
        if (l.finallyDepth != m_finallyDepth)
            Fail(s, std::string("'") + (isBreak ? "break" : "continue") + "' cannot leave a 'try' block that has 'finally'");
        m_e->Branch(aJump, isBreak ? l.breakLabel : l.continueLabel);
        break;
    }
    case EStmt::Return:
        if (!m_inFunction) Fail(s, "'return' outside a function");
        if (s.e1) Expr(*s.e1, true);
        else m_e->PushUndefined();
        // Must follow the evaluation of the return value, which has to be on top while the names
        // under it are dropped.
        DropOpenEnumerations();
        m_e->Op(aReturn);
        break;
    case EStmt::Function:
        Need(s, 5, "'function'");
        Function(*s.fn, true);
        break;
    case EStmt::Try: Try(s); break;
    case EStmt::Throw:
        Need(s, 7, "'throw'");
        Expr(*s.e1, true);
        m_e->Op(aThrow);
        break;
    }
}

void CGen::Loop(const SStmt& body, int breakLabel, int continueLabel, bool enumerates)
{
    // The entry lives only while the body is compiled, so the condition and step expressions lie
    // outside it. The finally depth serves 'break' and 'continue'; enumerates serves
    // DropOpenEnumerations.
    m_loops.push_back({breakLabel, continueLabel, m_finallyDepth, enumerates});
    Statement(body);
    m_loops.pop_back();
}

// A return from inside 'for'-'in' loops: the names those loops have not
// taken yet lie under the return value, down to each loop's null. The
// player's stack is shared with the caller, so they go before returning.
void CGen::DropOpenEnumerations()
{
    size_t open = 0;
    for (const SLoop& l : m_loops) open += l.enumerates ? 1 : 0;
    if (open == 0) return;
    // StoreRegister leaves the value on the stack, so Pop is needed to uncover the names.
    m_e->StoreRegister(0);
    m_e->Op(aPop);
    // One round per open enumeration, innermost first. With "b", "c" and null left, three passes
    // run: the comparison consumes each entry, and the null ends the round. Going one round too
    // far would eat into the caller's values.
    for (size_t i = 0; i < open; ++i) {
        int again = m_e->NewLabel();
        m_e->Bind(again);
        m_e->PushNull();
        m_e->Op(aEquals2);
        m_e->Op(aNot);
        m_e->Branch(aIf, again);
    }
    m_e->PushRegister(0);
}

void CGen::JumpIfFalse(const SExpr& cond, int label)
{
    // If jumps on true, hence the Not. The condition is consumed on both paths.
    Expr(cond, true);
    m_e->Op(aNot);
    m_e->Branch(aIf, label);
}

void CGen::Var(const SStmt& s)
{
    for (const SVarDecl& v : s.vars) {
        m_e->SetPosition(v.line, v.column);
        if (m_v < 5) {
            // SWF 4 has no local variables: var x = 1 is x = 1.
            if (!v.init) continue;
            // The name goes below the value, as SetVariable expects.
            m_e->PushString(v.name);
            Expr(*v.init, true);
            m_e->Op(aSetVariable);
        } else if (v.init) {
            m_e->PushString(v.name);
            Expr(*v.init, true);
            m_e->Op(aDefineLocal);
        } else {
            m_e->PushString(v.name);
            m_e->Op(aDefineLocal2);
        }
    }
}

void CGen::ForIn(const SStmt& s)
{
    Need(s, 5, "'for'-'in'");
    if (m_v >= 6) {
        Expr(*s.e1, true);
        m_e->Op(aEnumerate2);
    } else {
        // Enumerate takes a variable name, while Enumerate2 takes the object itself; hence the
        // limit to a plain identifier in SWF 5.
        if (s.e1->kind != EExpr::Ident) Fail(*s.e1, "'for'-'in' over an expression needs SWF 6 or later");
        m_e->PushString(s.e1->str);
        m_e->Op(aEnumerate);
    }
    // The names lie on the stack above a null: take one per pass.
    int top = m_e->NewLabel(), cleanup = m_e->NewLabel(), end = m_e->NewLabel();
    m_e->Bind(top);
    // StoreRegister copies without popping, and the comparison then consumes the entry. When it
    // was the null, the jump to end leaves the stack clean. The name is read back before the body
    // runs, because assignments used as values in the body overwrite register 0.
    m_e->StoreRegister(0);
    m_e->PushNull();
    m_e->Op(aEquals2);
    m_e->Branch(aIf, end);
    m_e->PushString(s.name);
    m_e->PushRegister(0);
    m_e->Op(s.declares ? aDefineLocal : aSetVariable);
    // 'break' goes to cleanup because names may remain; 'continue' goes to top, which takes the
    // next one.
    Loop(*s.s1, cleanup, top, true);
    m_e->Branch(aJump, top);
    // 'break' lands here and drops the names not yet taken.
    m_e->Bind(cleanup);
    // Pops up to and including the null. Normal completion has already consumed that null, so it
    // jumps past this loop.
    m_e->PushNull();
    m_e->Op(aEquals2);
    m_e->Op(aNot);
    m_e->Branch(aIf, cleanup);
    m_e->Bind(end);
}

void CGen::Try(const SStmt& s)
{
    Need(s, 7, "'try'");
    // One flag byte, with 1 for catch and 2 for finally, then three 16-bit sizes left at zero
    // until the blocks have been emitted.
    std::vector<uint8_t> body{uint8_t((s.s2 ? 1 : 0) | (s.s3 ? 2 : 0)), 0, 0, 0, 0, 0, 0};
    AppendString(body, s.s2 ? s.name : std::string());
    m_e->Record(aTry, body);
    // The record's body ends at the current size, and the sizes start one byte after its flags. A
    // 9-byte body ending at offset 40 starts at 31, so sizes is 32.
    size_t sizes = m_e->Size() - body.size() + 1;   // TrySize, CatchSize, FinallySize
    size_t start = m_e->Size();
    // Covers the 'try' and 'catch' blocks; it is lowered before the 'finally' block, where leaving
    // an outer loop is allowed again.
    if (s.s3) ++m_finallyDepth;
    Statement(*s.s1);
    int afterCatch = m_e->NewLabel();
    // Skips the catch block after a normal finish. It is emitted before catchStart is taken, so
    // its bytes count toward the try size.
    if (s.s2) m_e->Branch(aJump, afterCatch);
    size_t catchStart = m_e->Size();
    m_e->Bind(m_e->NewLabel());   // a block boundary: no Push is merged across it
    if (s.s2) Statement(*s.s2);
    if (s.s3) --m_finallyDepth;
    m_e->Bind(afterCatch);
    size_t finallyStart = m_e->Size();
    if (s.s3) Statement(*s.s3);
    m_e->Bind(m_e->NewLabel());
    size_t finallyEnd = m_e->Size();
    // Checked before patching, since a larger size would not fit the 16-bit fields.
    for (size_t n : {catchStart - start, finallyStart - catchStart, finallyEnd - finallyStart})
        if (n > 0xFFFF) Fail(s, "a 'try' block is too long (more than 65535 bytes)");
    m_e->Patch16(sizes, catchStart - start);
    m_e->Patch16(sizes + 2, finallyStart - catchStart);
    m_e->Patch16(sizes + 4, finallyEnd - finallyStart);
}

void CGen::Function(const SFunction& f, bool declaration)
{
    CEmitter inner(m_v);
    CEmitter* outer = m_e;
    // The body is compiled with its own emitter, an empty loop list and depth zero. 'break' thus
    // can't reach a loop around the function, and 'return' drops only enumerations opened inside
    // it. The outer state comes back before the record is emitted.
    std::vector<SLoop> loops;
    loops.swap(m_loops);
    bool inFunction = m_inFunction;
    int finallyDepth = m_finallyDepth;
    m_e = &inner;
    m_inFunction = true;
    m_finallyDepth = 0;
    StatementList(f.body);
    std::vector<uint8_t> code = inner.Finish();
    m_e = outer;
    m_loops.swap(loops);
    m_inFunction = inFunction;
    m_finallyDepth = finallyDepth;

    m_e->SetPosition(f.line, f.column);
    if (code.size() > 0xFFFF) m_e->Fail("a function is too long (more than 65535 bytes)");
    std::vector<uint8_t> body;
    AppendString(body, declaration ? f.name : std::string());
    Append16(body, unsigned(f.params.size()));
    for (const std::string& p : f.params) AppendString(body, p);
    Append16(body, unsigned(code.size()));
    m_e->Record(aDefineFunction, body);
    // The code follows the record and is not part of its body; the 16-bit length written last in
    // the body tells where it ends.
    m_e->Append(code);
}

} // namespace qzas::codegen
