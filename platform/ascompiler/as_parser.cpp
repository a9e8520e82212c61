// Parser: tokens to a syntax tree, by recursive descent with the usual
// operator precedence. Semicolons may be left out before '}', at the end of
// the text and at a line break.
#include "platform/ascompiler/as_ast.h"

#include <algorithm>

namespace qzas {
namespace {

using ExprPtr = std::unique_ptr<SExpr>;
using StmtPtr = std::unique_ptr<SStmt>;

// Binary operators by precedence level, lowest first.
const std::vector<std::vector<std::string>> kBinaryLevels = {
    {"|"}, {"^"}, {"&"}, {"==", "!=", "===", "!=="}, {"<", ">", "<=", ">="},
    {"<<", ">>", ">>>"}, {"+", "-"}, {"*", "/", "%"},
};

// Compared with the whole text of a token, so unlike the lexer's table the order does not matter.
const char* const kAssignOps[] = {"=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "<<=", ">>=", ">>>="};

// Turns the token list into owned trees. Each parse method starts with the cursor on the first
// token of its construct and leaves it just behind the last. Nodes with children pass through Fix
// once the children are in place. Two limits apply: CGuard bounds the parser's own recursion, and
// Bound the depth of the tree, which loops can deepen without recursing.
class CParser
{
public:
    explicit CParser(const std::vector<SToken>& tokens) : m_t(tokens) {}

    std::vector<StmtPtr> Program()
    {
        std::vector<StmtPtr> out;
        // A stray '}' at the top level does not end the loop: it reaches Primary, which reports
        // that an expression was expected.
        while (Peek().kind != ETok::End)
            out.push_back(Statement());
        return out;
    }

private:
    // Counts the recursion of the parser; see kMaxNesting.
    struct CGuard
    {
        explicit CGuard(CParser& p) : m_p(p)
        {
            // When this throws, the destructor does not run and the count stays one too high,
            // which no longer matters because the exception ends the parse.
            if (++m_p.m_depth > kMaxNesting) m_p.Fail(m_p.Peek(), "the script is nested too deeply");
        }
        ~CGuard() { --m_p.m_depth; }
        CParser& m_p;
    };

    // Lookahead past the end gives the last token, which Tokenize makes the End token. The list
    // must hold at least one token, or the subtraction wraps around.
    const SToken& Peek(size_t ahead = 0) const { return m_t[std::min(m_pos + ahead, m_t.size() - 1)]; }
    // Stays on the last token instead of running off the list. The reference points into the token
    // list, which does not change, so it remains usable after the cursor moves.
    const SToken& Next() { const SToken& t = Peek(); if (m_pos < m_t.size() - 1) ++m_pos; return t; }
    // The kind is checked along with the text, so a string literal holding "(" is not taken for a
    // parenthesis.
    bool IsPunct(const char* p, size_t ahead = 0) const { return Peek(ahead).kind == ETok::Punct && Peek(ahead).text == p; }
    bool IsKeyword(const char* k, size_t ahead = 0) const { return Peek(ahead).kind == ETok::Keyword && Peek(ahead).text == k; }
    bool Accept(const char* p) { if (IsPunct(p)) { Next(); return true; } return false; }

    [[noreturn]] void Fail(const SToken& t, const std::string& msg) const { throw CCompileError(t.line, t.column, msg); }

    static std::string Describe(const SToken& t)
    {
        switch (t.kind) {
        case ETok::End: return "the end of the script";
        case ETok::String: return "a string";
        case ETok::Number: return "'" + t.text + "'";
        default: return "'" + t.text + "'";
        }
    }

    void Expect(const char* p)
    {
        if (!Accept(p)) Fail(Peek(), std::string("expected '") + p + "' but found " + Describe(Peek()));
    }

    std::string ExpectIdent()
    {
        if (Peek().kind != ETok::Ident) Fail(Peek(), "expected a name but found " + Describe(Peek()));
        return Next().text;
    }

    // Consumes nothing but a ';'. A '}' or the end of the text is left for the enclosing loop,
    // which tests for it. Two expressions on one line, as in "a b", fail here.
    void EndStatement()
    {
        if (Accept(";")) return;
        const SToken& t = Peek();
        if (t.kind == ETok::End || IsPunct("}") || t.newlineBefore) return;
        Fail(t, "expected ';' but found " + Describe(t));
    }

    // Depth bookkeeping: every node is one deeper than its deepest child.
    void Bound(int depth, int line, int column) const
    {
        // A long chain such as a + b + c + d is built in a loop, so CGuard does not see it grow,
        // yet each operator puts the tree so far one level lower. Whatever walks the tree
        // recursively, including the destruction of the nested owning pointers, goes as deep as
        // this limit lets it.
        if (depth > kMaxTreeDepth) throw CCompileError(line, column, "the script is nested too deeply");
    }
    // To be called when the children are in place, since the depth is taken from them and not
    // updated later. In a + b * c the product comes out one above its operands and the sum one
    // above the product. Nodes without children are mostly returned without this call and keep the
    // depth they were created with.
    ExprPtr Fix(ExprPtr e) const
    {
        int d = 0;
        for (const ExprPtr* c : {&e->a, &e->b, &e->c}) if (*c) d = std::max(d, (*c)->depth);
        for (const ExprPtr& c : e->list) if (c) d = std::max(d, c->depth);
        if (e->fn) d = std::max(d, e->fn->depth);
        e->depth = d + 1;
        Bound(e->depth, e->line, e->column);
        return e;
    }
    StmtPtr Fix(StmtPtr s) const
    {
        int d = 0;
        for (const ExprPtr* c : {&s->e1, &s->e2, &s->e3}) if (*c) d = std::max(d, (*c)->depth);
        for (const StmtPtr* c : {&s->s1, &s->s2, &s->s3}) if (*c) d = std::max(d, (*c)->depth);
        // No null test here, unlike the optional parts above: each entry comes from Statement,
        // which returns a node or throws.
        for (const StmtPtr& c : s->body) d = std::max(d, c->depth);
        for (const SVarDecl& v : s->vars) if (v.init) d = std::max(d, v.init->depth);
        if (s->fn) d = std::max(d, s->fn->depth);
        s->depth = d + 1;
        Bound(s->depth, s->line, s->column);
        return s;
    }

    template <class Node, class Kind>
    static std::unique_ptr<Node> NewNode(Kind kind, const SToken& at)
    {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        n->line = at.line;
        n->column = at.column;
        return n;
    }
    ExprPtr NewExpr(EExpr kind, const SToken& at) const { return NewNode<SExpr>(kind, at); }
    StmtPtr NewStmt(EStmt kind, const SToken& at) const { return NewNode<SStmt>(kind, at); }

    // ---- statements

    StmtPtr Statement()
    {
        CGuard guard(*this);
        const SToken& t = Peek();
        if (t.kind == ETok::Punct) {
            // A '{' at the start of a statement opens a block, so an object literal there has to
            // be put in parentheses.
            if (t.text == "{") return Block();
            if (t.text == ";") { Next(); return NewStmt(EStmt::Empty, t); }
        }
        // Tested for names rather than keywords, because the lexer does not know the unsupported
        // words as keywords.
        if (t.kind == ETok::Ident) CheckUnsupported(t);
        if (t.kind == ETok::Keyword) {
            const std::string& k = t.text;
            if (k == "var") { auto s = NewStmt(EStmt::Var, Next()); VarList(*s); EndStatement(); return Fix(std::move(s)); }
            if (k == "if") return If();
            if (k == "while") {
                auto s = NewStmt(EStmt::While, Next());
                Expect("(");
                s->e1 = Expression();
                Expect(")");
                s->s1 = Statement();
                return Fix(std::move(s));
            }
            if (k == "do") {
                auto s = NewStmt(EStmt::DoWhile, Next());
                s->s1 = Statement();
                if (!IsKeyword("while")) Fail(Peek(), "expected 'while' but found " + Describe(Peek()));
                Next();
                Expect("(");
                s->e1 = Expression();
                Expect(")");
                // The ';' is optional here even when the next statement follows on the same line,
                // so EndStatement is not used.
                Accept(";");
                return Fix(std::move(s));
            }
            if (k == "for") return For();
            if (k == "break" || k == "continue") {
                auto s = NewStmt(k == "break" ? EStmt::Break : EStmt::Continue, Next());
                EndStatement();
                return s;
            }
            if (k == "return") {
                auto s = NewStmt(EStmt::Return, Next());
                const SToken& n = Peek();
                // The value has to begin on the same line: "return", a line break and "x" make a
                // return without a value, and x becomes a statement of its own.
                if (!(IsPunct(";") || IsPunct("}") || n.kind == ETok::End || n.newlineBefore))
                    s->e1 = Expression();
                EndStatement();
                return Fix(std::move(s));
            }
            if (k == "function") {
                // The node is made from t without moving on, because Function consumes the
                // 'function' token itself.
                auto s = NewStmt(EStmt::Function, t);
                s->fn = Function(true);
                return Fix(std::move(s));
            }
            if (k == "try") return Try();
            if (k == "throw") {
                auto s = NewStmt(EStmt::Throw, Next());
                // Unlike 'return', 'throw' cannot do without its value, so a line break here is an
                // error rather than the end of the statement.
                if (Peek().newlineBefore) Fail(Peek(), "expected a value after 'throw'");
                s->e1 = Expression();
                EndStatement();
                return Fix(std::move(s));
            }
            // These keywords cannot begin a statement. The remaining ones, such as 'this', 'new'
            // or 'typeof', go on to the expression below.
            if (k == "else" || k == "catch" || k == "finally" || k == "in")
                Fail(t, "unexpected '" + k + "'");
        }
        auto s = NewStmt(EStmt::Expr, t);
        s->e1 = Expression();
        EndStatement();
        return Fix(std::move(s));
    }

    // Statement forms that the compiler does not take get a clear message
    // instead of a confusing syntax error.
    void CheckUnsupported(const SToken& t)
    {
        // These words can still serve as names: "with = 1" is an ordinary assignment, and only
        // "with (" at the start of a statement is refused.
        static const char* const kWithParen[] = {"switch", "with", "tellTarget", "ifFrameLoaded"};
        static const char* const kWithName[] = {"class", "interface", "import"};
        for (const char* k : kWithParen)
            if (t.text == k && IsPunct("(", 1)) Fail(t, "'" + t.text + "' is not supported");
        for (const char* k : kWithName)
            if (t.text == k && Peek(1).kind == ETok::Ident) Fail(t, "'" + t.text + "' is not supported");
        // 'case' is refused at the start of any statement, 'default' only when a ':' follows.
        if (t.text == "case" || (t.text == "default" && IsPunct(":", 1)))
            Fail(t, "'" + t.text + "' is not supported");
    }

    StmtPtr Block()
    {
        auto s = NewStmt(EStmt::Block, Peek());
        Expect("{");
        while (!IsPunct("}")) {
            // Without this test, Statement would fail on the End token with a less helpful message
            // about a missing expression.
            if (Peek().kind == ETok::End) Fail(Peek(), "expected '}' but found the end of the script");
            s->body.push_back(Statement());
        }
        Next();
        return Fix(std::move(s));
    }

    void VarList(SStmt& s)
    {
        do {
            SVarDecl v;
            v.line = Peek().line;
            v.column = Peek().column;
            v.name = ExpectIdent();
            // Assignment rather than Expression, so that a comma separates variables: "var a = 1,
            // b" gives two entries, the second without an initial value. The end of the statement
            // is left to the caller, because the head of a 'for' uses this list too.
            if (Accept("=")) v.init = Assignment();
            s.vars.push_back(std::move(v));
        } while (Accept(","));
    }

    StmtPtr If()
    {
        auto s = NewStmt(EStmt::If, Next());
        Expect("(");
        s->e1 = Expression();
        Expect(")");
        s->s1 = Statement();
        // With nested ifs the inner call gets here first, so an 'else' belongs to the nearest 'if'
        // that has none yet.
        if (IsKeyword("else")) { Next(); s->s2 = Statement(); }
        return Fix(std::move(s));
    }

    StmtPtr For()
    {
        const SToken& at = Next();
        Expect("(");
        // for (var k in o) and for (k in o)
        bool declares = IsKeyword("var");
        size_t nameAt = declares ? 1 : 0;
        // Decided by lookahead before anything is consumed, since 'in' is not a binary operator
        // here and "k in o" could not be read as an expression. With 'var' the name is one token
        // further on.
        if (Peek(nameAt).kind == ETok::Ident && IsKeyword("in", nameAt + 1)) {
            auto s = NewStmt(EStmt::ForIn, at);
            if (declares) Next();
            s->declares = declares;
            s->name = Next().text;
            // Passes the 'in' that the lookahead has already checked.
            Next();
            s->e1 = Expression();
            Expect(")");
            s->s1 = Statement();
            return Fix(std::move(s));
        }
        // A declaration goes into s3 and a plain starting expression into e1; e2 holds the
        // condition, e3 the step and s1 the body. Parts left out of the head stay null.
        auto s = NewStmt(EStmt::For, at);
        if (declares) {
            s->s3 = NewStmt(EStmt::Var, Next());
            VarList(*s->s3);
            // VarList only fills the node, so its depth has to be set here before the Fix of the
            // whole loop reads it.
            s->s3 = Fix(std::move(s->s3));
        } else if (!IsPunct(";"))
            s->e1 = Expression();
        Expect(";");
        if (!IsPunct(";")) s->e2 = Expression();
        Expect(";");
        if (!IsPunct(")")) s->e3 = Expression();
        Expect(")");
        s->s1 = Statement();
        return Fix(std::move(s));
    }

    StmtPtr Try()
    {
        auto s = NewStmt(EStmt::Try, Next());
        // Block instead of Statement makes the braces compulsory, here and for the two parts
        // below.
        s->s1 = Block();
        if (IsKeyword("catch")) {
            Next();
            Expect("(");
            s->name = ExpectIdent();
            Expect(")");
            s->s2 = Block();
        }
        if (IsKeyword("finally")) { Next(); s->s3 = Block(); }
        // One of the two parts is enough. The message points at the token behind the try block,
        // where the missing word should have been.
        if (!s->s2 && !s->s3) Fail(Peek(), "expected 'catch' or 'finally' but found " + Describe(Peek()));
        return Fix(std::move(s));
    }

    // Serves both forms: a statement needs a name, while in an expression it is optional. Both
    // callers leave the cursor on the 'function' token.
    std::unique_ptr<SFunction> Function(bool needName)
    {
        const SToken& at = Next();   // 'function'
        auto f = std::make_unique<SFunction>();
        f->line = at.line;
        f->column = at.column;
        if (Peek().kind == ETok::Ident) f->name = Next().text;
        else if (needName) Fail(Peek(), "expected a function name but found " + Describe(Peek()));
        Expect("(");
        if (!IsPunct(")")) {
            do f->params.push_back(ExpectIdent());
            while (Accept(","));
        }
        Expect(")");
        if (!IsPunct("{")) Fail(Peek(), "expected '{' but found " + Describe(Peek()));
        Next();
        // The depth is worked out by hand, as Fix takes only expressions and statements. An empty
        // body gives 1, and the node that owns the function adds one more.
        int d = 0;
        while (!IsPunct("}")) {
            if (Peek().kind == ETok::End) Fail(Peek(), "expected '}' but found the end of the script");
            f->body.push_back(Statement());
            d = std::max(d, f->body.back()->depth);
        }
        Next();
        f->depth = d + 1;
        Bound(f->depth, f->line, f->column);
        return f;
    }

    // ---- expressions

    ExprPtr Expression()
    {
        // Commas group to the left: a, b, c becomes (a, b), c. Places where a comma separates
        // items, such as arguments and array elements, call Assignment instead.
        ExprPtr e = Assignment();
        while (IsPunct(",")) {
            auto c = NewExpr(EExpr::Comma, Next());
            c->a = std::move(e);
            c->b = Assignment();
            e = Fix(std::move(c));
        }
        return e;
    }

    static bool IsAssignable(const SExpr& e)
    {
        // Parentheses leave no node behind, so "(a) = 1" passes as well.
        return e.kind == EExpr::Ident || e.kind == EExpr::Member || e.kind == EExpr::Index;
    }

    ExprPtr Assignment()
    {
        CGuard guard(*this);
        const SToken& start = Peek();
        // The left side is read as an ordinary expression and checked only once an assignment
        // operator turns up. Its tokens are behind the cursor by then, which is why the error uses
        // the saved start.
        ExprPtr left = Conditional();
        if (Peek().kind == ETok::Punct) {
            for (const char* op : kAssignOps) {
                if (Peek().text != op) continue;
                if (!IsAssignable(*left)) Fail(start, "cannot assign to this expression");
                auto e = NewExpr(EExpr::Assign, Next());
                // A compound operator is stored as written, so "a += b" stays one node with "+="
                // and is not expanded into an addition.
                e->str = op;
                e->a = std::move(left);
                // Recursing here groups to the right: a = b = 1 becomes a = (b = 1).
                e->b = Assignment();
                return Fix(std::move(e));
            }
        }
        return left;
    }

    ExprPtr Conditional()
    {
        ExprPtr e = LogicalOr();
        if (!IsPunct("?")) return e;
        auto c = NewExpr(EExpr::Cond, Next());
        c->a = std::move(e);
        c->b = Assignment();
        Expect(":");
        // Reads a whole assignment, so in "a ? b : c = 1" the assignment belongs to the last
        // branch. Nested conditionals group to the right in the same way.
        c->c = Assignment();
        return Fix(std::move(c));
    }

    ExprPtr LogicalOr()
    {
        ExprPtr e = LogicalAnd();
        while (IsPunct("||")) e = MakeLogical(std::move(e), [this] { return LogicalAnd(); });
        return e;
    }

    ExprPtr LogicalAnd()
    {
        // Operands of '&&' are read below the level of '||', so a || b && c becomes a || (b && c).
        ExprPtr e = Binary(0);
        while (IsPunct("&&")) e = MakeLogical(std::move(e), [this] { return Binary(0); });
        return e;
    }

    // The right operand comes as a function because it can be parsed only after the operator has
    // been consumed. Its result must not contain the same operator at the top, so that the
    // caller's loop groups to the left.
    template <class F>
    ExprPtr MakeLogical(ExprPtr left, F right)
    {
        auto e = NewExpr(EExpr::Logical, Peek());
        e->str = Next().text;
        e->a = std::move(left);
        e->b = right();
        return Fix(std::move(e));
    }

    // Each level reads its operands one level up and then loops over its own operators. For 1 + 2
    // * 3, level 6 reads 1, sees '+', and level 7 returns 2 * 3 as the right side.
    ExprPtr Binary(size_t level)
    {
        if (level == kBinaryLevels.size()) return Unary();
        ExprPtr e = Binary(level + 1);
        for (;;) {
            const SToken& t = Peek();
            if (t.kind != ETok::Punct) return e;
            const auto& ops = kBinaryLevels[level];
            if (std::find(ops.begin(), ops.end(), t.text) == ops.end()) return e;
            auto b = NewExpr(EExpr::Binary, Next());
            b->str = t.text;
            b->a = std::move(e);
            // Reading the right side one level up is what groups to the left: 8 - 3 - 2 becomes (8
            // - 3) - 2 = 3, not 8 - (3 - 2) = 7.
            b->b = Binary(level + 1);
            e = Fix(std::move(b));
        }
    }

    ExprPtr Unary()
    {
        CGuard guard(*this);
        const SToken& t = Peek();
        bool unaryPunct = t.kind == ETok::Punct && (t.text == "!" || t.text == "-" || t.text == "+" || t.text == "~");
        bool unaryWord = t.kind == ETok::Keyword && (t.text == "typeof" || t.text == "delete");
        if (unaryPunct || unaryWord) {
            auto e = NewExpr(EExpr::Unary, Next());
            e->str = t.text;
            // The operand is another unary expression, so prefixes stack, and they bind tighter
            // than binary operators: -a * b is (-a) * b.
            e->a = Unary();
            if (t.text == "delete" && !IsAssignable(*e->a)) Fail(t, "'delete' needs a variable or a member");
            // The minus node is dropped and the number itself returned, placed at the sign. "- -5"
            // folds twice to 5, whereas "--5" is lexed as a decrement and refused below. Zero
            // becomes negative zero.
            if (t.text == "-" && e->a->kind == EExpr::Number) {
                e->a->number = -e->a->number;   // a negative literal is one number
                e->a->line = e->line;
                e->a->column = e->column;
                return std::move(e->a);
            }
            return Fix(std::move(e));
        }
        if (IsPunct("++") || IsPunct("--")) {
            auto e = NewExpr(EExpr::Update, Next());
            e->str = t.text;
            // Tells ++a from a++; Postfix builds the same kind of node and leaves this unset.
            e->prefix = true;
            const SToken& at = Peek();
            e->a = Unary();
            if (!IsAssignable(*e->a)) Fail(at, "'" + e->str + "' needs a variable or a member");
            return Fix(std::move(e));
        }
        return Postfix();
    }

    ExprPtr Postfix()
    {
        const SToken& start = Peek();
        ExprPtr e = CallChain(Primary(), true);
        // An operator on a new line belongs to what follows: "a", a line break and "++b" are two
        // statements.
        if ((IsPunct("++") || IsPunct("--")) && !Peek().newlineBefore) {
            if (!IsAssignable(*e)) Fail(start, "'" + Peek().text + "' needs a variable or a member");
            auto u = NewExpr(EExpr::Update, Next());
            // The operator was consumed on the line above, so its token is the one just behind the
            // cursor.
            u->str = m_t[m_pos - 1].text;
            u->a = std::move(e);
            return Fix(std::move(u));
        }
        return e;
    }

    // Members and calls are placed where their object starts, so that a
    // message about "a.b(c)" points at "a".
    ExprPtr AtStartOf(ExprPtr node, const SExpr& object) const
    {
        node->line = object.line;
        node->column = object.column;
        return node;
    }

    // Wraps the object in one node per step, so a.b(c)[0] becomes an index of a call of a member.
    // With calls false it stops at '(' and leaves the arguments to 'new'.
    ExprPtr CallChain(ExprPtr e, bool calls)
    {
        for (;;) {
            if (IsPunct(".")) {
                auto m = NewExpr(EExpr::Member, Next());
                const SToken& n = Peek();
                // Keywords are allowed after the dot, so a.delete and a.in are ordinary members.
                if (n.kind != ETok::Ident && n.kind != ETok::Keyword)
                    Fail(n, "expected a name after '.' but found " + Describe(n));
                m->str = Next().text;
                // Has to come before e is moved into the node, because the position is read from
                // it.
                m = AtStartOf(std::move(m), *e);
                m->a = std::move(e);
                e = Fix(std::move(m));
            } else if (IsPunct("[")) {
                auto m = AtStartOf(NewExpr(EExpr::Index, Next()), *e);
                m->a = std::move(e);
                m->b = Expression();
                Expect("]");
                e = Fix(std::move(m));
            } else if (calls && IsPunct("(")) {
                // Peek rather than Next, since Arguments expects to find the '(' itself.
                auto c = AtStartOf(NewExpr(EExpr::Call, Peek()), *e);
                c->a = std::move(e);
                Arguments(c->list);
                e = Fix(std::move(c));
            } else
                return e;
        }
    }

    void Arguments(std::vector<ExprPtr>& into)
    {
        Expect("(");
        if (!IsPunct(")")) {
            // An empty list is fine, but a comma must be followed by a value: "f(a,)" fails in
            // Assignment at the ')'.
            do into.push_back(Assignment());
            while (Accept(","));
        }
        Expect(")");
    }

    ExprPtr Primary()
    {
        CGuard guard(*this);
        const SToken& t = Peek();
        switch (t.kind) {
        case ETok::Number: { auto e = NewExpr(EExpr::Number, Next()); e->number = t.number; return e; }
        case ETok::String: { auto e = NewExpr(EExpr::String, Next()); e->str = t.text; return e; }
        case ETok::Ident: { auto e = NewExpr(EExpr::Ident, Next()); e->str = t.text; return e; }
        case ETok::Keyword:
            // The truth value is kept in number as 1 or 0.
            if (t.text == "true" || t.text == "false") { auto e = NewExpr(EExpr::Bool, Next()); e->number = t.text == "true"; return e; }
            if (t.text == "null") return NewExpr(EExpr::Null, Next());
            if (t.text == "undefined") return NewExpr(EExpr::Undefined, Next());
            if (t.text == "this") return NewExpr(EExpr::This, Next());
            if (t.text == "function") { auto e = NewExpr(EExpr::Function, t); e->fn = Function(false); return Fix(std::move(e)); }
            if (t.text == "new") {
                auto e = NewExpr(EExpr::New, Next());
                // The class is read without calls, so in "new a.b(c)" the arguments go to 'new'
                // and not to a.b. In "new new A(1)(2)" the inner 'new' takes (1) and the outer one
                // (2). Without parentheses the list stays empty.
                e->a = IsKeyword("new") ? Primary() : CallChain(Primary(), false);
                if (IsPunct("(")) Arguments(e->list);
                return Fix(std::move(e));
            }
            break;
        case ETok::Punct:
            if (t.text == "(") {
                Next();
                ExprPtr e = Expression();
                Expect(")");
                // The inner node is returned as it is, so later checks cannot tell that it stood
                // in parentheses.
                return e;
            }
            if (t.text == "[") {
                auto e = NewExpr(EExpr::Array, Next());
                if (!IsPunct("]")) {
                    do e->list.push_back(Assignment());
                    while (Accept(",") && !IsPunct("]"));
                }
                Expect("]");
                return Fix(std::move(e));
            }
            if (t.text == "{") {
                auto e = NewExpr(EExpr::Object, Next());
                while (!IsPunct("}")) {
                    const SToken& k = Peek();
                    if (k.kind != ETok::Ident && k.kind != ETok::String && k.kind != ETok::Number && k.kind != ETok::Keyword)
                        Fail(k, "expected a property name but found " + Describe(k));
                    // names and list grow together, so names[i] belongs to list[i]. Repeated names
                    // are all kept, in the order written.
                    e->names.push_back(Next().text);
                    Expect(":");
                    e->list.push_back(Assignment());
                    // A comma before the '}' is accepted, as the loop tests for the brace again.
                    // With no comma the brace has to follow.
                    if (!Accept(",")) break;
                }
                Expect("}");
                return Fix(std::move(e));
            }
            break;
        case ETok::End:
            break;
        }
        // Reached by each token that cannot start an expression. Fail does not return, so no value
        // is needed here.
        Fail(t, "expected an expression but found " + Describe(t));
    }

    // A reference, so the tokens have to outlive the parser.
    const std::vector<SToken>& m_t;
    size_t m_pos = 0;
    // Counts the guarded calls now active, not the depth of the tree, which is kept in the nodes.
    int m_depth = 0;
};

} // namespace

// Needs a list that ends with an End token, as Tokenize returns it, since the loops stop on that
// kind. The first error throws, so no partial tree comes back.
std::vector<std::unique_ptr<SStmt>> Parse(const std::vector<SToken>& tokens)
{
    return CParser(tokens).Program();
}

} // namespace qzas
