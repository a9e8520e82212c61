// Code generation of assignments: plain, compound, increments and decrements, to variables, members and clip properties.
#include "platform/ascompiler/as_codegen.h"

namespace qzas::codegen {

CGen::STarget CGen::TargetOf(const SExpr& e)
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

void CGen::PushKey(const STarget& t)
{
    if (t.key) Expr(*t.key, true);
    else m_e->PushString(t.name);
}

// Pushes what the store needs under the value, and (when read) the old
// value on top of it.
void CGen::TargetBegin(const SExpr& e, const STarget& t, bool read)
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
void CGen::TargetEnd(const STarget& t, bool read, bool keep)
{
    if (keep) m_e->StoreRegister(0);
    if (t.kind == STarget::Member && read) {
        PushKey(t);
        m_e->Op(aStackSwap);
    }
    m_e->Op(t.kind == STarget::Variable ? aSetVariable : t.kind == STarget::Property ? aSetProperty : aSetMember);
    if (keep) m_e->PushRegister(0);
}

void CGen::NeedValueContext(const SExpr& e, bool want)
{
    if (want && m_v < 5) Fail(e, "using the value of an assignment needs SWF 5 or later");
}

void CGen::Assign(const SExpr& e, bool want)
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
void CGen::BinaryOnStack(const SExpr& op, const SExpr& right)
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

void CGen::Update(const SExpr& e, bool want)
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

} // namespace qzas::codegen
