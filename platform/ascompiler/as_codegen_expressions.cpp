// Code generation of expressions: values, operators, object and array literals, and the SWF 4 target paths.
#include "platform/ascompiler/as_codegen.h"

namespace qzas::codegen {

// The slash path of this, _root, _parent, _levelN, names and chains of
// them; false for anything else.
bool CGen::PathOf(const SExpr& e, std::string& path) const
{
    // The path is built from the leftmost name outward: _root.a.b gives "/a/b", a._parent gives
    // "a/..", and _root._parent gives "/..". The checks for "/" keep the root's slash from being
    // doubled. The path for this is empty, so this.a is just "a".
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

// A colon parts the clip from the variable: "/a" and "x" give "/a:x". For the current timeline the
// name stands alone.
std::string CGen::VariablePath(const std::string& path, const std::string& name)
{
    return path.empty() ? name : path + ":" + name;
}

// An argument that names a clip: under SWF 4 a path expression is the
// clip's target path; otherwise it is evaluated.
void CGen::TargetArgument(const SExpr& e)
{
    std::string path;
    // A bare identifier is left out here because it is a variable whose value names the clip: clip
    // is evaluated, while _root.clip becomes the constant "/clip".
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

// Tells whether an expression's code may be emitted more than once. In-place changes of a computed
// member and SWF 4's Math.round depend on it. A kind without a case, such as a call, an assignment
// or new, counts as impure, which at worst rejects a script.
bool CGen::IsPure(const SExpr& e)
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

// Leaves exactly one value when want is set and none otherwise; the callers' stack layouts rest on
// this. Assignments, updates and calls receive want themselves, so they can avoid producing a
// result, while other kinds push a value that is then popped.
void CGen::Expr(const SExpr& e, bool want)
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

// Leaves one value in every case. The default hands the kinds that depend on want back to Expr. A
// new expression kind needs a case in one of the two switches, or they would call each other
// without end.
void CGen::Value(const SExpr& e)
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
    // If jumps on true, so the code of the third operand comes first and the second sits at the
    // yes label. Just one of them runs, and either leaves one value.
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
        // {a: 1, b: 2} pushes "a", 1, "b", 2 and then the pair count 2, not the number of stack
        // entries.
        for (size_t i = 0; i < e.list.size(); ++i) {
            m_e->PushString(e.names[i]);
            Expr(*e.list[i], true);
        }
        m_e->PushNumber(double(e.list.size()));
        m_e->Op(aInitObject);
        break;
    case EExpr::Array:
        Need(e, 5, "an array literal");
        // InitArray takes the first element from the top, under the count, so [1, 2, 3] pushes 3,
        // 2, 1 and then 3. The elements are evaluated from last to first.
        for (size_t i = e.list.size(); i-- > 0;) Expr(*e.list[i], true);
        m_e->PushNumber(double(e.list.size()));
        m_e->Op(aInitArray);
        break;
    default:
        Expr(e, true);
    }
}

// SWF 4: a name or path read as a value.
void CGen::Path4Value(const SExpr& e)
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
    // Three outcomes for a member of clip a: a._x reads a property of the path "a", a._parent is
    // the path string "a/..", and a.x reads the variable "a:x". Property names are tested first,
    // so they can't be read as variables.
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

void CGen::Binary(const SExpr& e)
{
    const std::string& op = e.str;
    // SWF 4 has separate opcodes for strings and numbers, and operand types are unknown at compile
    // time, so a literal on either side decides. Two variables that hold strings still get the
    // numeric opcodes.
    bool strings4 = m_v < 5 && (IsStringLiteral(*e.a) || IsStringLiteral(*e.b));
    if (op == ">" || op == "<=") {
        // a <= b is emitted as not (a > b): for 2 <= 2 the comparison gives false, and Not makes
        // it true.
        bool negate = op == "<=";
        if (m_v >= 6) {
            Expr(*e.a, true);
            Expr(*e.b, true);
            m_e->Op(aGreater);
        } else if (m_v == 5) {
            Expr(*e.a, true);
            Expr(*e.b, true);
            // SWF 5 has no Greater action. Swapping turns a > b into b < a while a is still
            // evaluated first, which matters if the operands have side effects.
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
            // For 5 > 3 the operands become -5 and -3, and -5 < -3 holds. The zero goes below each
            // operand because Subtract takes the top value from the one under it.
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
        // A zero code4 marks an operator that has no SWF 4 opcode; without this test, zero would
        // be emitted as an action.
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
        // An operator marked negate is emitted as the opposite test, then inverted.
        if (b.negate) m_e->Op(aNot);
        return;
    }
    Fail(e, "unknown operator '" + op + "'");
}

void CGen::Logical(const SExpr& e)
{
    bool isAnd = e.str == "&&";
    int end = m_e->NewLabel();
    if (m_v >= 5) {
        // The value is the operand that decided, as the player expects.
        Expr(*e.a, true);
        // If consumes the copy and the original stays as the result. For 0 && x the stack goes
        // from 0, 0 to 0, 1 after Not, and the jump leaves 0. If the left side does not decide, it
        // is popped and x takes its place.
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
    // Two Nots turn the right operand into a truth value, to match the one pushed at decided.
    m_e->Op(aNot);
    m_e->Op(aNot);
    m_e->Branch(aJump, end);
    m_e->Bind(decided);
    // Reached when the left operand settled the result: false for &&, true for ||.
    m_e->PushBool(!isAnd);
    m_e->Bind(end);
}

void CGen::Unary(const SExpr& e)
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
        // Xor with -1 flips all the bits: ~5 is 5 ^ -1, which is -6.
        m_e->PushNumber(-1);
        m_e->Op(aBitXor);
    } else if (op == "typeof") {
        Expr(*e.a, true);
        m_e->Op(aTypeOf);
    } else {   // delete
        const SExpr& t = *e.a;
        // Delete2 takes a name alone; Delete takes an object and a key, so a member or index
        // target has its object evaluated first. The target's own value is not read.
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

void CGen::New(const SExpr& e)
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

void CGen::PushArguments(const std::vector<std::unique_ptr<SExpr>>& args)
{
    // The first argument ends up just below the count: f(1, 2) pushes 2, 1 and then the count 2.
    // Arguments are therefore evaluated from right to left.
    for (size_t i = args.size(); i-- > 0;) Expr(*args[i], true);
    m_e->PushNumber(double(args.size()));
}

// For CallMethod and NewMethod: the object, then the member name (an
// undefined name calls the value itself).
void CGen::CalleeObjectAndName(const SExpr& c)
{
    // Runs after PushArguments, so the object and the name lie above the count, as the method
    // actions pop them.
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

} // namespace qzas::codegen
