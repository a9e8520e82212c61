// Tokens, syntax tree and the internal interfaces of the ActionScript
// compiler (lexer -> parser -> code generation -> emitter).
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace qzas {

// Thrown by every stage; the entry points turn it into SActionCompileError.
struct CCompileError : std::runtime_error
{
    CCompileError(int l, int c, const std::string& m) : std::runtime_error(m), line(l), column(c) {}
    int line;
    int column;
};

// Deepest nesting of statements and expressions the parser accepts; keeps
// the recursive stages far from the end of the machine stack.
// The parser bounds both its own recursion and the depth of the tree it
// builds (a long chain such as a+b+c+... is deep without recursion).
constexpr int kMaxNesting = 200;
constexpr int kMaxTreeDepth = 500;

enum class ETok { End, Ident, Keyword, Number, String, Punct };

struct SToken
{
    ETok kind = ETok::End;
    std::string text;      // identifier, keyword, operator, or decoded string value
    double number = 0;
    int line = 1;
    int column = 1;
    bool newlineBefore = false;
};

// Splits the text into tokens. Strings are checked to be valid UTF-8; below
// SWF 6 any non-ASCII character is an error.
std::vector<SToken> Tokenize(const char* text, int swfVersion);

enum class EExpr {
    Number, String, Bool, Null, Undefined, Ident, This,
    Member,   // a.name (str = name)
    Index,    // a[b]
    Call,     // a(list)
    New,      // new a(list)
    Unary,    // str = "!", "-", "+", "~", "typeof", "delete"
    Binary,   // str = operator
    Logical,  // str = "&&" or "||"
    Assign,   // str = "=", "+=", ...
    Update,   // str = "++" or "--", prefix flag
    Cond,     // a ? b : c
    Function, // fn
    Object,   // names[i] : list[i]
    Array,    // list
    Comma     // a, b
};

struct SStmt;
struct SFunction;

struct SExpr
{
    EExpr kind;
    int depth = 1;
    int line = 0;
    int column = 0;
    double number = 0;
    std::string str;
    bool prefix = false;
    std::unique_ptr<SExpr> a, b, c;
    std::vector<std::unique_ptr<SExpr>> list;
    std::vector<std::string> names;
    std::unique_ptr<SFunction> fn;
};

enum class EStmt {
    Empty, Expr, Var, If, While, DoWhile, For, ForIn,
    Break, Continue, Return, Block, Function, Try, Throw
};

struct SVarDecl
{
    std::string name;
    std::unique_ptr<SExpr> init;
    int line = 0;
    int column = 0;
};

struct SStmt
{
    EStmt kind;
    int depth = 1;
    int line = 0;
    int column = 0;
    std::unique_ptr<SExpr> e1, e2, e3;           // condition / init / test / update / value
    std::unique_ptr<SStmt> s1, s2, s3;           // body / else / init statement; try: s1 try, s2 catch, s3 finally
    std::vector<std::unique_ptr<SStmt>> body;    // block contents
    std::vector<SVarDecl> vars;                  // var statement
    std::string name;                            // for-in variable, catch variable
    bool declares = false;                       // for (var k in ...)
    std::unique_ptr<SFunction> fn;
};

struct SFunction
{
    std::string name;
    std::vector<std::string> params;
    std::vector<std::unique_ptr<SStmt>> body;
    int depth = 1;
    int line = 0;
    int column = 0;
};

// Parses a whole script into its statement list.
std::vector<std::unique_ptr<SStmt>> Parse(const std::vector<SToken>& tokens);

// Generates the action records of a parsed script for the SWF version.
std::vector<uint8_t> Generate(const std::vector<std::unique_ptr<SStmt>>& program, int swfVersion);

} // namespace qzas
