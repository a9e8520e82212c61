// The code generator's class, shared by the files that hold its parts.
//
// SWF 5 and later get the dot-syntax code of the stack machine with
// variables, members and method calls. SWF 4 (the oldest target) has no
// objects: member paths become target paths ("/clip", "../clip") with
// GetProperty/SetProperty for clip properties and "path:name" variables,
// methods of a clip's timeline run under SetTarget, and everything else that
// needs SWF 5 fails with a message.
#pragma once

#include "platform/ascompiler/as_ast.h"
#include "platform/ascompiler/as_emitter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qzas::codegen {

// The index of a clip property for GetProperty/SetProperty; -1 for none.
int PropertyIndex(const std::string& name);
// "_level" followed by digits.
bool IsLevel(const std::string& name);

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

// Read by plain binary expressions and by compound assignments alike.
inline const SBinaryOp kBinaryOps[] = {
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

// Walks the syntax tree once, writing through one emitter per function body.
class CGen
{
public:
    explicit CGen(int version) : m_v(version) {}
    // The action records of a whole script.
    std::vector<uint8_t> Program(const std::vector<std::unique_ptr<SStmt>>& program);

private:
    struct SLoop { int breakLabel; int continueLabel; int finallyDepth; bool enumerates; };

    [[noreturn]] void Fail(const SExpr& at, const std::string& msg) const { throw CCompileError(at.line, at.column, msg); }
    [[noreturn]] void Fail(const SStmt& at, const std::string& msg) const { throw CCompileError(at.line, at.column, msg); }
    template <class Node>
    void Need(const Node& at, int version, const std::string& what) const
    {
        if (m_v < version) Fail(at, what + " needs SWF " + std::to_string(version) + " or later");
    }

    // Statements (as_codegen_statements.cpp).
    void StatementList(const std::vector<std::unique_ptr<SStmt>>& list);
    void Statement(const SStmt& s);
    void Loop(const SStmt& body, int breakLabel, int continueLabel, bool enumerates = false);
    void DropOpenEnumerations();
    void JumpIfFalse(const SExpr& cond, int label);
    void Var(const SStmt& s);
    void ForIn(const SStmt& s);
    void Try(const SStmt& s);
    void Function(const SFunction& f, bool declaration);

    // SWF 4 target paths (as_codegen_expressions.cpp).
    bool PathOf(const SExpr& e, std::string& path) const;
    static std::string VariablePath(const std::string& path, const std::string& name);
    void TargetArgument(const SExpr& e);

    // Expressions (as_codegen_expressions.cpp).
    static bool IsPure(const SExpr& e);
    void Expr(const SExpr& e, bool want);
    void Value(const SExpr& e);
    void Path4Value(const SExpr& e);
    static bool IsStringLiteral(const SExpr& e) { return e.kind == EExpr::String; }
    void Binary(const SExpr& e);
    void Logical(const SExpr& e);
    void Unary(const SExpr& e);
    void New(const SExpr& e);
    void PushArguments(const std::vector<std::unique_ptr<SExpr>>& args);
    void CalleeObjectAndName(const SExpr& c);

    // Assignment (as_codegen_assignment.cpp).

    // Where an assignment stores. SWF 5 and later: a variable, or a member of
    // an object (evaluated once). SWF 4: a variable path or a clip property.
    struct STarget
    {
        enum { Variable, Member, Property } kind;
        std::string name;          // variable name / variable path / member name / target path
        const SExpr* key = nullptr;  // computed member key
        int property = -1;
    };
    STarget TargetOf(const SExpr& e);
    void PushKey(const STarget& t);
    void TargetBegin(const SExpr& e, const STarget& t, bool read);
    void TargetEnd(const STarget& t, bool read, bool keep);
    void NeedValueContext(const SExpr& e, bool want);
    void Assign(const SExpr& e, bool want);
    void BinaryOnStack(const SExpr& op, const SExpr& right);
    void Update(const SExpr& e, bool want);

    // Calls (as_codegen_calls.cpp).
    void NoValue(bool want);
    void ArgCount(const SExpr& e, const std::string& name, size_t low, size_t high);
    int MethodCode(const SExpr& e, size_t i);
    bool FrameAction(const SExpr& e, const std::string& name);
    static bool IsFrameAction(const std::string& n);
    void FrameActionOperands(const SExpr& e, const std::string& name);
    bool Builtin(const SExpr& e, const std::string& name, bool want);
    void GetURL(const std::string& url, const std::string& window);
    void Call(const SExpr& e, bool want);
    void Call4(const SExpr& e, bool want);

    int m_v;
    CEmitter* m_e = nullptr;
    std::vector<SLoop> m_loops;
    bool m_inFunction = false;
    int m_finallyDepth = 0;
};

} // namespace qzas::codegen
