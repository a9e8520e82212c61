// Code generation: syntax tree to SWF action records.
//
// SWF 5 and later get the dot-syntax code of the stack machine with
// variables, members and method calls. SWF 4 (the oldest target) has no
// objects: member paths become target paths ("/clip", "../clip") with
// GetProperty/SetProperty for clip properties and "path:name" variables,
// methods of a clip's timeline run under SetTarget, and everything else that
// needs SWF 5 fails with a message.
#include "platform/ascompiler/as_ast.h"
#include "platform/ascompiler/as_emitter.h"

#include <cstring>
#include <functional>

namespace qzas {
namespace {

// Clip properties by their GetProperty/SetProperty index.
const char* const kProperties[] = {
    "_x", "_y", "_xscale", "_yscale", "_currentframe", "_totalframes", "_alpha", "_visible",
    "_width", "_height", "_rotation", "_target", "_framesloaded", "_name", "_droptarget", "_url",
    "_highquality", "_focusrect", "_soundbuftime", "_quality", "_xmouse", "_ymouse",
};

int PropertyIndex(const std::string& name)
{
    for (size_t i = 0; i < sizeof kProperties / sizeof kProperties[0]; ++i)
        if (name == kProperties[i]) return int(i);
    return -1;
}

bool IsLevel(const std::string& name)
{
    if (name.size() <= 6 || name.compare(0, 6, "_level") != 0) return false;
    for (size_t i = 6; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

// The simple binary operators: code for SWF 5 and later, code for SWF 4
// (0: not in SWF 4), whether the result is negated, the first version.
struct SBinaryOp
{
    const char* op;
    uint8_t code;
    uint8_t code4;
    bool negate;
    int version;
};

const SBinaryOp kBinaryOps[] = {
    {"+", aAdd2, aAdd, false, 4},           {"-", aSubtract, aSubtract, false, 4},
    {"*", aMultiply, aMultiply, false, 4},  {"/", aDivide, aDivide, false, 4},
    {"%", aModulo, 0, false, 5},            {"==", aEquals2, aEquals, false, 4},
    {"!=", aEquals2, aEquals, true, 4},     {"===", aStrictEquals, 0, false, 6},
    {"!==", aStrictEquals, 0, true, 6},     {"<", aLess2, aLess, false, 4},
    {">=", aLess2, aLess, true, 4},         {"&", aBitAnd, 0, false, 5},
    {"|", aBitOr, 0, false, 5},             {"^", aBitXor, 0, false, 5},
    {"<<", aBitLShift, 0, false, 5},        {">>", aBitRShift, 0, false, 5},
    {">>>", aBitURShift, 0, false, 5},
};

class CGen
{
public:
    explicit CGen(int version) : m_v(version) {}

    std::vector<uint8_t> Program(const std::vector<std::unique_ptr<SStmt>>& program)
    {
        CEmitter e(m_v);
        m_e = &e;
        StatementList(program);
        if (e.Size() == 0) {
            // A text without actions (only comments or empty statements)
            // still compiles: a branch to the next record does nothing, and
            // an empty result would read as a failure.
            e.Record(aJump, {0, 0});
        }
        return e.Finish();
    }

private:
    struct SLoop { int breakLabel; int continueLabel; int finallyDepth; bool enumerates; };

    [[noreturn]] void Fail(const SExpr& at, const std::string& msg) const { throw CCompileError(at.line, at.column, msg); }
    [[noreturn]] void Fail(const SStmt& at, const std::string& msg) const { throw CCompileError(at.line, at.column, msg); }

    template <class Node>
    void Need(const Node& at, int version, const std::string& what) const
    {
        if (m_v < version) Fail(at, what + " needs SWF " + std::to_string(version) + " or later");
    }

    // ---- statements

    void StatementList(const std::vector<std::unique_ptr<SStmt>>& list)
    {
        // Functions declared in a list exist before its first statement runs.
        for (const auto& s : list)
            if (s->kind == EStmt::Function) Statement(*s);
        for (const auto& s : list)
            if (s->kind != EStmt::Function) Statement(*s);
    }

    void Statement(const SStmt& s)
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
            Loop(*s.s1, end, top);
            m_e->Branch(aJump, top);
            m_e->Bind(end);
            break;
        }
        case EStmt::DoWhile: {
            int top = m_e->NewLabel(), next = m_e->NewLabel(), end = m_e->NewLabel();
            m_e->Bind(top);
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
            if (l.finallyDepth != m_finallyDepth)
                Fail(s, std::string("'") + (isBreak ? "break" : "continue") + "' cannot leave a 'try' block that has 'finally'");
            m_e->Branch(aJump, isBreak ? l.breakLabel : l.continueLabel);
            break;
        }
        case EStmt::Return:
            if (!m_inFunction) Fail(s, "'return' outside a function");
            if (s.e1) Expr(*s.e1, true);
            else m_e->PushUndefined();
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

    void Loop(const SStmt& body, int breakLabel, int continueLabel, bool enumerates = false)
    {
        m_loops.push_back({breakLabel, continueLabel, m_finallyDepth, enumerates});
        Statement(body);
        m_loops.pop_back();
    }

    // A return from inside 'for'-'in' loops: the names those loops have not
    // taken yet lie under the return value, down to each loop's null. The
    // player's stack is shared with the caller, so they go before returning.
    void DropOpenEnumerations()
    {
        size_t open = 0;
        for (const SLoop& l : m_loops) open += l.enumerates ? 1 : 0;
        if (open == 0) return;
        m_e->StoreRegister(0);
        m_e->Op(aPop);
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

    void JumpIfFalse(const SExpr& cond, int label)
    {
        Expr(cond, true);
        m_e->Op(aNot);
        m_e->Branch(aIf, label);
    }

    void Var(const SStmt& s)
    {
        for (const SVarDecl& v : s.vars) {
            m_e->SetPosition(v.line, v.column);
            if (m_v < 5) {
                // SWF 4 has no local variables: var x = 1 is x = 1.
                if (!v.init) continue;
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

    void ForIn(const SStmt& s)
    {
        Need(s, 5, "'for'-'in'");
        if (m_v >= 6) {
            Expr(*s.e1, true);
            m_e->Op(aEnumerate2);
        } else {
            if (s.e1->kind != EExpr::Ident) Fail(*s.e1, "'for'-'in' over an expression needs SWF 6 or later");
            m_e->PushString(s.e1->str);
            m_e->Op(aEnumerate);
        }
        // The names lie on the stack above a null: take one per pass.
        int top = m_e->NewLabel(), cleanup = m_e->NewLabel(), end = m_e->NewLabel();
        m_e->Bind(top);
        m_e->StoreRegister(0);
        m_e->PushNull();
        m_e->Op(aEquals2);
        m_e->Branch(aIf, end);
        m_e->PushString(s.name);
        m_e->PushRegister(0);
        m_e->Op(s.declares ? aDefineLocal : aSetVariable);
        Loop(*s.s1, cleanup, top, true);
        m_e->Branch(aJump, top);
        // 'break' lands here and drops the names not yet taken.
        m_e->Bind(cleanup);
        m_e->PushNull();
        m_e->Op(aEquals2);
        m_e->Op(aNot);
        m_e->Branch(aIf, cleanup);
        m_e->Bind(end);
    }

    void Try(const SStmt& s)
    {
        Need(s, 7, "'try'");
        std::vector<uint8_t> body{uint8_t((s.s2 ? 1 : 0) | (s.s3 ? 2 : 0)), 0, 0, 0, 0, 0, 0};
        AppendString(body, s.s2 ? s.name : std::string());
        m_e->Record(aTry, body);
        size_t sizes = m_e->Size() - body.size() + 1;   // TrySize, CatchSize, FinallySize
        size_t start = m_e->Size();
        if (s.s3) ++m_finallyDepth;
        Statement(*s.s1);
        int afterCatch = m_e->NewLabel();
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
        for (size_t n : {catchStart - start, finallyStart - catchStart, finallyEnd - finallyStart})
            if (n > 0xFFFF) Fail(s, "a 'try' block is too long (more than 65535 bytes)");
        m_e->Patch16(sizes, catchStart - start);
        m_e->Patch16(sizes + 2, finallyStart - catchStart);
        m_e->Patch16(sizes + 4, finallyEnd - finallyStart);
    }

    void Function(const SFunction& f, bool declaration)
    {
        CEmitter inner(m_v);
        CEmitter* outer = m_e;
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
        m_e->Append(code);
    }

    // ---- SWF 4 target paths

    // The slash path of this, _root, _parent, _levelN, names and chains of
    // them; false for anything else.
    bool PathOf(const SExpr& e, std::string& path) const
    {
        if (e.kind == EExpr::This) { path.clear(); return true; }
        if (e.kind == EExpr::Ident) {
            if (e.str == "_root") path = "/";
            else if (e.str == "_parent") path = "..";
            else path = e.str;
            return true;
        }
        if (e.kind == EExpr::Member && PathOf(*e.a, path)) {
            if (e.str == "_parent") path = path.empty() ? ".." : path + (path == "/" ? ".." : "/..");
            else if (path.empty()) path = e.str;
            else path += (path == "/" ? "" : "/") + e.str;
            return true;
        }
        return false;
    }

    static std::string VariablePath(const std::string& path, const std::string& name)
    {
        return path.empty() ? name : path + ":" + name;
    }

    // An argument that names a clip: under SWF 4 a path expression is the
    // clip's target path; otherwise it is evaluated.
    void TargetArgument(const SExpr& e)
    {
        std::string path;
        if (m_v < 5 && e.kind != EExpr::Ident && PathOf(e, path)) {
            m_e->PushString(path);
            return;
        }
        if (m_v < 5 && e.kind == EExpr::Ident && (e.str == "_root" || e.str == "_parent" || IsLevel(e.str))) {
            PathOf(e, path);
            m_e->PushString(path);
            return;
        }
        Expr(e, true);
    }

    // ---- expressions

    static bool IsPure(const SExpr& e)
    {
        switch (e.kind) {
        case EExpr::Number: case EExpr::String: case EExpr::Bool: case EExpr::Null:
        case EExpr::Undefined: case EExpr::Ident: case EExpr::This:
            return true;
        case EExpr::Member: case EExpr::Unary:
            return e.str != "delete" && IsPure(*e.a);
        case EExpr::Index: case EExpr::Binary: case EExpr::Logical:
            return IsPure(*e.a) && IsPure(*e.b);
        case EExpr::Cond:
            return IsPure(*e.a) && IsPure(*e.b) && IsPure(*e.c);
        default:
            return false;
        }
    }

    void Expr(const SExpr& e, bool want)
    {
        m_e->SetPosition(e.line, e.column);
        switch (e.kind) {
        case EExpr::Assign: Assign(e, want); return;
        case EExpr::Update: Update(e, want); return;
        case EExpr::Call: Call(e, want); return;
        case EExpr::Comma:
            Expr(*e.a, false);
            Expr(*e.b, want);
            return;
        default:
            Value(e);
            if (!want) m_e->Op(aPop);
        }
    }

    void Value(const SExpr& e)
    {
        switch (e.kind) {
        case EExpr::Number: m_e->PushNumber(e.number); break;
        case EExpr::String: m_e->PushString(e.str); break;
        case EExpr::Bool: m_e->PushBool(e.number != 0); break;
        case EExpr::Null: Need(e, 5, "'null'"); m_e->PushNull(); break;
        case EExpr::Undefined: Need(e, 5, "'undefined'"); m_e->PushUndefined(); break;
        case EExpr::This:
        case EExpr::Ident:
        case EExpr::Member:
            if (m_v < 5) Path4Value(e);
            else if (e.kind == EExpr::Member) {
                Expr(*e.a, true);
                m_e->PushString(e.str);
                m_e->Op(aGetMember);
            } else {
                m_e->PushString(e.kind == EExpr::This ? "this" : e.str);
                m_e->Op(aGetVariable);
            }
            break;
        case EExpr::Index:
            Need(e, 5, "'[]'");
            Expr(*e.a, true);
            Expr(*e.b, true);
            m_e->Op(aGetMember);
            break;
        case EExpr::New: New(e); break;
        case EExpr::Unary: Unary(e); break;
        case EExpr::Binary: Binary(e); break;
        case EExpr::Logical: Logical(e); break;
        case EExpr::Cond: {
            int yes = m_e->NewLabel(), end = m_e->NewLabel();
            Expr(*e.a, true);
            m_e->Branch(aIf, yes);
            Expr(*e.c, true);
            m_e->Branch(aJump, end);
            m_e->Bind(yes);
            Expr(*e.b, true);
            m_e->Bind(end);
            break;
        }
        case EExpr::Function:
            Need(e, 5, "'function'");
            Function(*e.fn, false);
            break;
        case EExpr::Object:
            Need(e, 5, "an object literal");
            for (size_t i = 0; i < e.list.size(); ++i) {
                m_e->PushString(e.names[i]);
                Expr(*e.list[i], true);
            }
            m_e->PushNumber(double(e.list.size()));
            m_e->Op(aInitObject);
            break;
        case EExpr::Array:
            Need(e, 5, "an array literal");
            for (size_t i = e.list.size(); i-- > 0;) Expr(*e.list[i], true);
            m_e->PushNumber(double(e.list.size()));
            m_e->Op(aInitArray);
            break;
        default:
            Expr(e, true);
        }
    }

    // SWF 4: a name or path read as a value.
    void Path4Value(const SExpr& e)
    {
        if (e.kind == EExpr::Ident) {
            int prop = PropertyIndex(e.str);
            if (prop >= 0) {
                m_e->PushString("");
                m_e->PushNumber(prop);
                m_e->Op(aGetProperty);
            } else if (e.str == "_root" || e.str == "_parent" || IsLevel(e.str)) {
                TargetArgument(e);
            } else {
                m_e->PushString(e.str);
                m_e->Op(aGetVariable);
            }
            return;
        }
        std::string path;
        if (e.kind == EExpr::This) { m_e->PushString(""); return; }
        if (!PathOf(*e.a, path)) Fail(e, "member access on a value needs SWF 5 or later");
        int prop = PropertyIndex(e.str);
        if (prop >= 0) {
            m_e->PushString(path);
            m_e->PushNumber(prop);
            m_e->Op(aGetProperty);
        } else if (e.str == "_parent" || IsLevel(e.str)) {
            PathOf(e, path);
            m_e->PushString(path);
        } else {
            m_e->PushString(VariablePath(path, e.str));
            m_e->Op(aGetVariable);
        }
    }

    static bool IsStringLiteral(const SExpr& e) { return e.kind == EExpr::String; }

    void Binary(const SExpr& e)
    {
        const std::string& op = e.str;
        bool strings4 = m_v < 5 && (IsStringLiteral(*e.a) || IsStringLiteral(*e.b));
        if (op == ">" || op == "<=") {
            bool negate = op == "<=";
            if (m_v >= 6) {
                Expr(*e.a, true);
                Expr(*e.b, true);
                m_e->Op(aGreater);
            } else if (m_v == 5) {
                Expr(*e.a, true);
                Expr(*e.b, true);
                m_e->Op(aStackSwap);
                m_e->Op(aLess2);
            } else if (strings4) {
                // One side is a literal, so evaluating the other first changes nothing.
                Expr(*e.b, true);
                Expr(*e.a, true);
                m_e->Op(aStringLess);
            } else {
                // SWF 4 cannot swap the stack: a > b is -a < -b.
                m_e->PushNumber(0);
                Expr(*e.a, true);
                m_e->Op(aSubtract);
                m_e->PushNumber(0);
                Expr(*e.b, true);
                m_e->Op(aSubtract);
                m_e->Op(aLess);
            }
            if (negate) m_e->Op(aNot);
            return;
        }
        for (const SBinaryOp& b : kBinaryOps) {
            if (op != b.op) continue;
            Need(e, b.version, "'" + op + "'");
            if (m_v < 5 && b.code4 == 0) Need(e, 5, "'" + op + "'");
            Expr(*e.a, true);
            Expr(*e.b, true);
            uint8_t code = m_v >= 5 ? b.code : b.code4;
            if (strings4) {
                if (code == aAdd) code = aStringAdd;
                else if (code == aEquals) code = aStringEquals;
                else if (code == aLess) code = aStringLess;
            }
            m_e->Op(code);
            if (b.negate) m_e->Op(aNot);
            return;
        }
        Fail(e, "unknown operator '" + op + "'");
    }

    void Logical(const SExpr& e)
    {
        bool isAnd = e.str == "&&";
        int end = m_e->NewLabel();
        if (m_v >= 5) {
            // The value is the operand that decided, as the player expects.
            Expr(*e.a, true);
            m_e->Op(aPushDuplicate);
            if (isAnd) m_e->Op(aNot);
            m_e->Branch(aIf, end);
            m_e->Op(aPop);
            Expr(*e.b, true);
            m_e->Bind(end);
            return;
        }
        // SWF 4 has no duplicate: the value is a truth value, still short-circuit.
        int decided = m_e->NewLabel();
        Expr(*e.a, true);
        if (isAnd) m_e->Op(aNot);
        m_e->Branch(aIf, decided);
        Expr(*e.b, true);
        m_e->Op(aNot);
        m_e->Op(aNot);
        m_e->Branch(aJump, end);
        m_e->Bind(decided);
        m_e->PushBool(!isAnd);
        m_e->Bind(end);
    }

    void Unary(const SExpr& e)
    {
        const std::string& op = e.str;
        if (op == "!") { Expr(*e.a, true); m_e->Op(aNot); return; }
        if (op == "-") {
            m_e->PushNumber(0);
            Expr(*e.a, true);
            m_e->Op(aSubtract);
            return;
        }
        if (op == "+") {
            Expr(*e.a, true);
            if (m_v >= 5) m_e->Op(aToNumber);
            else { m_e->PushNumber(0); m_e->Op(aAdd); }
            return;
        }
        Need(e, 5, "'" + op + "'");
        if (op == "~") {
            Expr(*e.a, true);
            m_e->PushNumber(-1);
            m_e->Op(aBitXor);
        } else if (op == "typeof") {
            Expr(*e.a, true);
            m_e->Op(aTypeOf);
        } else {   // delete
            const SExpr& t = *e.a;
            if (t.kind == EExpr::Ident) {
                m_e->PushString(t.str);
                m_e->Op(aDelete2);
                return;
            }
            Expr(*t.a, true);
            if (t.kind == EExpr::Member) m_e->PushString(t.str);
            else Expr(*t.b, true);
            m_e->Op(aDelete);
        }
    }

    void New(const SExpr& e)
    {
        Need(e, 5, "'new'");
        const SExpr& c = *e.a;
        PushArguments(e.list);
        if (c.kind == EExpr::Ident) {
            m_e->PushString(c.str);
            m_e->Op(aNewObject);
            return;
        }
        CalleeObjectAndName(c);
        m_e->Op(aNewMethod);
    }

    void PushArguments(const std::vector<std::unique_ptr<SExpr>>& args)
    {
        for (size_t i = args.size(); i-- > 0;) Expr(*args[i], true);
        m_e->PushNumber(double(args.size()));
    }

    // For CallMethod and NewMethod: the object, then the member name (an
    // undefined name calls the value itself).
    void CalleeObjectAndName(const SExpr& c)
    {
        if (c.kind == EExpr::Member) {
            Expr(*c.a, true);
            m_e->PushString(c.str);
        } else if (c.kind == EExpr::Index) {
            Expr(*c.a, true);
            Expr(*c.b, true);
        } else {
            Expr(c, true);
            m_e->PushUndefined();
        }
    }

    // ---- assignment

    // Where an assignment stores. SWF 5 and later: a variable, or a member of
    // an object (evaluated once). SWF 4: a variable path or a clip property.
    struct STarget
    {
        enum { Variable, Member, Property } kind;
        std::string name;          // variable name / variable path / member name / target path
        const SExpr* key = nullptr;  // computed member key
        int property = -1;
    };

    STarget TargetOf(const SExpr& e)
    {
        STarget t;
        if (m_v < 5) {
            std::string path;
            if (e.kind == EExpr::Index) Need(e, 5, "'[]'");
            if (e.kind == EExpr::Ident) path.clear();
            else if (!PathOf(*e.a, path)) Fail(e, "member access on a value needs SWF 5 or later");
            t.property = PropertyIndex(e.str);
            if (t.property >= 0) { t.kind = STarget::Property; t.name = path; }
            else { t.kind = STarget::Variable; t.name = VariablePath(path, e.str); }
            return t;
        }
        if (e.kind == EExpr::Ident) { t.kind = STarget::Variable; t.name = e.str; return t; }
        t.kind = STarget::Member;
        if (e.kind == EExpr::Member) t.name = e.str;
        else t.key = e.b.get();
        return t;
    }

    void PushKey(const STarget& t)
    {
        if (t.key) Expr(*t.key, true);
        else m_e->PushString(t.name);
    }

    // Pushes what the store needs under the value, and (when read) the old
    // value on top of it.
    void TargetBegin(const SExpr& e, const STarget& t, bool read)
    {
        switch (t.kind) {
        case STarget::Variable:
            m_e->PushString(t.name);
            if (read) { m_e->PushString(t.name); m_e->Op(aGetVariable); }
            break;
        case STarget::Property:
            m_e->PushString(t.name);
            m_e->PushNumber(t.property);
            if (read) { m_e->PushString(t.name); m_e->PushNumber(t.property); m_e->Op(aGetProperty); }
            break;
        case STarget::Member:
            Expr(*e.a, true);
            if (!read) { PushKey(t); break; }
            // object once: [o] -> [o, o, key] -> [o, old]; the key goes in at the end
            if (t.key && !IsPure(*t.key))
                Fail(*t.key, "a computed member with side effects cannot be changed in place; use a variable for the key");
            m_e->Op(aPushDuplicate);
            PushKey(t);
            m_e->Op(aGetMember);
            break;
        }
    }

    // Stores the value on top; with keep, leaves the stored value as the result.
    void TargetEnd(const STarget& t, bool read, bool keep)
    {
        if (keep) m_e->StoreRegister(0);
        if (t.kind == STarget::Member && read) {
            PushKey(t);
            m_e->Op(aStackSwap);
        }
        m_e->Op(t.kind == STarget::Variable ? aSetVariable : t.kind == STarget::Property ? aSetProperty : aSetMember);
        if (keep) m_e->PushRegister(0);
    }

    void NeedValueContext(const SExpr& e, bool want)
    {
        if (want && m_v < 5) Fail(e, "using the value of an assignment needs SWF 5 or later");
    }

    void Assign(const SExpr& e, bool want)
    {
        NeedValueContext(e, want);
        STarget t = TargetOf(*e.a);
        bool compound = e.str != "=";
        TargetBegin(*e.a, t, compound);
        Expr(*e.b, true);
        if (compound) {
            SExpr op;
            op.kind = EExpr::Binary;
            op.line = e.line;
            op.column = e.column;
            op.str = e.str.substr(0, e.str.size() - 1);
            BinaryOnStack(op, *e.b);
        }
        TargetEnd(t, compound, want);
    }

    // The operator of a compound assignment, with both operands on the stack.
    void BinaryOnStack(const SExpr& op, const SExpr& right)
    {
        for (const SBinaryOp& b : kBinaryOps) {
            if (op.str != b.op) continue;
            Need(op, b.version, "'" + op.str + "='");
            if (m_v < 5 && b.code4 == 0) Need(op, 5, "'" + op.str + "='");
            uint8_t code = m_v >= 5 ? b.code : b.code4;
            if (code == aAdd && IsStringLiteral(right)) code = aStringAdd;
            m_e->Op(code);
            return;
        }
        Fail(op, "unknown operator '" + op.str + "='");
    }

    void Update(const SExpr& e, bool want)
    {
        NeedValueContext(e, want);
        STarget t = TargetOf(*e.a);
        bool up = e.str == "++";
        TargetBegin(*e.a, t, true);
        if (want && !e.prefix) {
            m_e->Op(aToNumber);
            m_e->StoreRegister(0);
        }
        if (m_v >= 5) m_e->Op(up ? aIncrement : aDecrement);
        else { m_e->PushNumber(1); m_e->Op(up ? aAdd : aSubtract); }
        if (want && e.prefix) m_e->StoreRegister(0);
        TargetEnd(t, true, false);
        if (want) m_e->PushRegister(0);
    }

    // ---- calls

    void NoValue(bool want)
    {
        if (!want) return;
        if (m_v >= 5) m_e->PushUndefined();
        else m_e->PushString("");
    }

    void ArgCount(const SExpr& e, const std::string& name, size_t low, size_t high)
    {
        size_t n = e.list.size();
        if (n >= low && n <= high) return;
        std::string expect = low == high ? std::to_string(low) : std::to_string(low) + " to " + std::to_string(high);
        Fail(e, "'" + name + "' takes " + expect + (high == 1 && low == 1 ? " argument" : " arguments"));
    }

    int MethodCode(const SExpr& e, size_t i)
    {
        if (e.list.size() <= i) return kGetURL2NoMethod;
        const SExpr& m = *e.list[i];
        if (m.kind == EExpr::String) {
            std::string s = m.str;
            for (char& c : s) c = char(c >= 'a' && c <= 'z' ? c - 32 : c);
            if (s == "GET") return kGetURL2Get;
            if (s == "POST") return kGetURL2Post;
        }
        Fail(m, "the method must be \"GET\" or \"POST\"");
    }

    // The frame actions of a timeline, plain or under SetTarget.
    bool FrameAction(const SExpr& e, const std::string& name)
    {
        static const std::pair<const char*, uint8_t> kSimple[] = {
            {"play", aPlay}, {"stop", aStop}, {"nextFrame", aNextFrame}, {"prevFrame", aPrevFrame},
        };
        for (const auto& s : kSimple) {
            if (name != s.first) continue;
            ArgCount(e, name, 0, 0);
            m_e->Op(s.second);
            return true;
        }
        if (name == "gotoAndPlay" || name == "gotoAndStop") {
            bool play = name == "gotoAndPlay";
            if (e.list.size() == 2) Fail(e, "'" + name + "' with a scene is not supported");
            ArgCount(e, name, 1, 1);
            const SExpr& f = *e.list[0];
            if (f.kind == EExpr::Number && f.number >= 1 && f.number <= 65536 && f.number == double(long(f.number))) {
                std::vector<uint8_t> body;
                Append16(body, unsigned(f.number - 1));
                m_e->Record(aGotoFrame, body);
            } else if (f.kind == EExpr::String) {
                std::vector<uint8_t> body;
                AppendString(body, f.str);
                m_e->Record(aGoToLabel, body);
            } else {
                m_e->Record(aGotoFrame2, {uint8_t(play ? 1 : 0)});
                return true;
            }
            if (play) m_e->Op(aPlay);
            return true;
        }
        return false;
    }

    static bool IsFrameAction(const std::string& n)
    {
        return n == "play" || n == "stop" || n == "nextFrame" || n == "prevFrame" || n == "gotoAndPlay" || n == "gotoAndStop";
    }

    // Evaluates what a frame action pops (a computed frame) before it runs.
    void FrameActionOperands(const SExpr& e, const std::string& name)
    {
        if ((name == "gotoAndPlay" || name == "gotoAndStop") && e.list.size() == 1) {
            const SExpr& f = *e.list[0];
            bool literal = f.kind == EExpr::String ||
                           (f.kind == EExpr::Number && f.number >= 1 && f.number <= 65536 && f.number == double(long(f.number)));
            if (!literal) Expr(f, true);
        }
    }

    bool Builtin(const SExpr& e, const std::string& name, bool want)
    {
        if (IsFrameAction(name)) {
            FrameActionOperands(e, name);
            FrameAction(e, name);
            NoValue(want);
            return true;
        }
        auto simple = [&](uint8_t code, bool value) {
            for (const auto& a : e.list) Expr(*a, true);
            m_e->Op(code);
            if (value) { if (!want) m_e->Op(aPop); }
            else NoValue(want);
        };
        const std::vector<std::unique_ptr<SExpr>>& a = e.list;
        if (name == "stopAllSounds") { ArgCount(e, name, 0, 0); simple(aStopSounds, false); }
        else if (name == "stopDrag") { ArgCount(e, name, 0, 0); simple(aEndDrag, false); }
        else if (name == "trace") { ArgCount(e, name, 1, 1); simple(aTrace, false); }
        else if (name == "random") { ArgCount(e, name, 1, 1); simple(aRandomNumber, true); }
        else if (name == "int") { ArgCount(e, name, 1, 1); simple(aToInteger, true); }
        else if (name == "getTimer") { ArgCount(e, name, 0, 0); simple(aGetTime, true); }
        else if (name == "getURL") {
            ArgCount(e, name, 1, 3);
            bool literal = a[0]->kind == EExpr::String && (a.size() < 2 || a[1]->kind == EExpr::String) && a.size() < 3;
            if (literal) GetURL(a[0]->str, a.size() > 1 ? a[1]->str : std::string());
            else {
                int method = MethodCode(e, 2);
                Expr(*a[0], true);
                if (a.size() > 1) Expr(*a[1], true);
                else m_e->PushString("");
                m_e->Record(aGetURL2, {uint8_t(method)});
            }
            NoValue(want);
        } else if (name == "loadMovie" || name == "loadVariables") {
            ArgCount(e, name, 2, 3);
            int method = MethodCode(e, 2);
            Expr(*a[0], true);
            TargetArgument(*a[1]);
            m_e->Record(aGetURL2, {uint8_t((name == "loadMovie" ? kGetURL2TargetSprite : kGetURL2TargetSprite | kGetURL2LoadVariables) | method)});
            NoValue(want);
        } else if (name == "unloadMovie") {
            ArgCount(e, name, 1, 1);
            m_e->PushString("");
            TargetArgument(*a[0]);
            m_e->Record(aGetURL2, {kGetURL2TargetSprite});
            NoValue(want);
        } else if (name == "fscommand") {
            ArgCount(e, name, 1, 2);
            if (a[0]->kind == EExpr::String && (a.size() < 2 || a[1]->kind == EExpr::String))
                GetURL("FSCommand:" + a[0]->str, a.size() > 1 ? a[1]->str : std::string());
            else {
                m_e->PushString("FSCommand:");
                Expr(*a[0], true);
                m_e->Op(m_v >= 5 ? aAdd2 : aStringAdd);
                if (a.size() > 1) Expr(*a[1], true);
                else m_e->PushString("");
                m_e->Record(aGetURL2, {kGetURL2NoMethod});
            }
            NoValue(want);
        } else if (name == "getProperty" || name == "setProperty") {
            bool set = name == "setProperty";
            ArgCount(e, name, set ? 3 : 2, set ? 3 : 2);
            int prop = a[1]->kind == EExpr::Ident ? PropertyIndex(a[1]->str) : -1;
            if (prop < 0) Fail(*a[1], "'" + name + "' needs a clip property such as _x");
            TargetArgument(*a[0]);
            m_e->PushNumber(prop);
            if (set) {
                Expr(*a[2], true);
                m_e->Op(aSetProperty);
                NoValue(want);
            } else {
                m_e->Op(aGetProperty);
                if (!want) m_e->Op(aPop);
            }
        } else if (name == "duplicateMovieClip") {
            ArgCount(e, name, 3, 3);
            TargetArgument(*a[0]);
            Expr(*a[1], true);
            // CloneSprite takes the depth as the player stores it; script
            // depths start at 16384 there, where removeMovieClip can reach
            // the copy again.
            const SExpr& depth = *a[2];
            if (depth.kind == EExpr::Number) m_e->PushNumber(depth.number + 16384);
            else {
                Expr(depth, true);
                m_e->PushNumber(16384);
                m_e->Op(m_v >= 5 ? aAdd2 : aAdd);
            }
            m_e->Op(aCloneSprite);
            NoValue(want);
        } else if (name == "removeMovieClip") {
            ArgCount(e, name, 1, 1);
            TargetArgument(*a[0]);
            m_e->Op(aRemoveSprite);
            NoValue(want);
        } else if (name == "startDrag") {
            if (a.size() != 1 && a.size() != 2 && a.size() != 6) Fail(e, "'startDrag' takes 1, 2 or 6 arguments");
            if (a.size() == 6) {
                for (size_t i = 2; i < 6; ++i) Expr(*a[i], true);   // left, top, right, bottom
                m_e->PushBool(true);
            } else
                m_e->PushBool(false);
            if (a.size() >= 2) Expr(*a[1], true);
            else m_e->PushBool(false);
            TargetArgument(*a[0]);
            m_e->Op(aStartDrag);
            NoValue(want);
        } else
            return false;
        return true;
    }

    void GetURL(const std::string& url, const std::string& window)
    {
        std::vector<uint8_t> body;
        AppendString(body, url);
        AppendString(body, window);
        m_e->Record(aGetURL, body);
    }

    void Call(const SExpr& e, bool want)
    {
        const SExpr& c = *e.a;
        if (c.kind == EExpr::Ident && Builtin(e, c.str, want)) return;
        if (m_v < 5) {
            Call4(e, want);
            return;
        }
        PushArguments(e.list);
        if (c.kind == EExpr::Ident) {
            m_e->PushString(c.str);
            m_e->Op(aCallFunction);
        } else {
            CalleeObjectAndName(c);
            m_e->Op(aCallMethod);
        }
        if (!want) m_e->Op(aPop);
    }

    // SWF 4 knows no functions: the frame actions of a clip path and
    // Math.round are what it can express.
    void Call4(const SExpr& e, bool want)
    {
        const SExpr& c = *e.a;
        std::string path;
        if (c.kind == EExpr::Member && IsFrameAction(c.str) && PathOf(*c.a, path)) {
            FrameActionOperands(e, c.str);
            if (!path.empty()) {
                std::vector<uint8_t> body;
                AppendString(body, path);
                m_e->Record(aSetTarget, body);
            }
            FrameAction(e, c.str);
            if (!path.empty()) m_e->Record(aSetTarget, {0});
            NoValue(want);
            return;
        }
        if (c.kind == EExpr::Member && c.str == "round" && c.a->kind == EExpr::Ident && c.a->str == "Math") {
            ArgCount(e, "Math.round", 1, 1);
            const SExpr& x = *e.list[0];
            if (!IsPure(x)) Fail(x, "under SWF 4, Math.round takes no argument with side effects");
            // floor(x + 0.5) = int(t) - (t < int(t)), with t = x + 0.5
            auto t = [&] { Expr(x, true); m_e->PushNumber(0.5); m_e->Op(aAdd); };
            t();
            m_e->Op(aToInteger);
            t();
            t();
            m_e->Op(aToInteger);
            m_e->Op(aLess);
            m_e->Op(aSubtract);
            if (!want) m_e->Op(aPop);
            return;
        }
        Fail(e, c.kind == EExpr::Member ? "calling methods needs SWF 5 or later" : "calling functions needs SWF 5 or later");
    }

    int m_v;
    CEmitter* m_e = nullptr;
    std::vector<SLoop> m_loops;
    bool m_inFunction = false;
    int m_finallyDepth = 0;
};

} // namespace

std::vector<uint8_t> Generate(const std::vector<std::unique_ptr<SStmt>>& program, int swfVersion)
{
    return CGen(swfVersion).Program(program);
}

} // namespace qzas
