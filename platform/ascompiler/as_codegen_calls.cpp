// Code generation of calls: functions, methods, the built-in frame actions and global functions, and what SWF 4 can call.
#include "platform/ascompiler/as_codegen.h"

namespace qzas::codegen {

// Keeps the stack balanced after an action that leaves nothing: a caller that wants a value finds
// exactly one on top, and a caller that doesn't finds none. SWF 4 has no undefined value, so a
// string is pushed there instead.
void CGen::NoValue(bool want)
{
    if (!want) return;
    if (m_v >= 5) m_e->PushUndefined();
    else m_e->PushString("");
}

// The range is inclusive. With low 2 and high 3 the message ends in "2 to 3 arguments"; with both
// at 1 it ends in "1 argument". Call it before reading e.list, since the callers index the
// arguments without another check.
void CGen::ArgCount(const SExpr& e, const std::string& name, size_t low, size_t high)
{
    size_t n = e.list.size();
    if (n >= low && n <= high) return;
    std::string expect = low == high ? std::to_string(low) : std::to_string(low) + " to " + std::to_string(high);
    Fail(e, "'" + name + "' takes " + expect + (high == 1 && low == 1 ? " argument" : " arguments"));
}

// Decided at compile time, because the result goes into the flag byte of a GetURL2 record. A
// variable that holds "POST" is therefore rejected; a string literal is required. An absent
// argument gives kGetURL2NoMethod.
int CGen::MethodCode(const SExpr& e, size_t i)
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
bool CGen::FrameAction(const SExpr& e, const std::string& name)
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
        // Script frames count from 1 and the record counts from 0: gotoAndPlay(10) stores 9, and
        // 65536 stores 65535, the largest 16-bit value. The cast to long turns fractions away.
        // FrameActionOperands makes the same test, and the two must agree, or a frame would be
        // pushed and not popped, or popped without having been pushed.
        if (f.kind == EExpr::Number && f.number >= 1 && f.number <= 65536 && f.number == double(long(f.number))) {
            std::vector<uint8_t> body;
            Append16(body, unsigned(f.number - 1));
            m_e->Record(aGotoFrame, body);
        } else if (f.kind == EExpr::String) {
            std::vector<uint8_t> body;
            AppendString(body, f.str);
            m_e->Record(aGoToLabel, body);
        } else {
            // The frame is already on the stack, left by FrameActionOperands. The flag byte tells
            // GotoFrame2 whether to play, so this branch returns before the separate Play action
            // that the literal forms need.
            m_e->Record(aGotoFrame2, {uint8_t(play ? 1 : 0)});
            return true;
        }
        if (play) m_e->Op(aPlay);
        return true;
    }
    return false;
}

// Must name the same actions as FrameAction. Builtin ignores what FrameAction returns, so a name
// listed only here would compile to no action at all.
bool CGen::IsFrameAction(const std::string& n)
{
    return n == "play" || n == "stop" || n == "nextFrame" || n == "prevFrame" || n == "gotoAndPlay" || n == "gotoAndStop";
}

// Evaluates what a frame action pops (a computed frame) before it runs.
void CGen::FrameActionOperands(const SExpr& e, const std::string& name)
{
    // With a wrong argument count nothing is pushed; FrameAction runs next and reports the error.
    if ((name == "gotoAndPlay" || name == "gotoAndStop") && e.list.size() == 1) {
        const SExpr& f = *e.list[0];
        bool literal = f.kind == EExpr::String ||
                       (f.kind == EExpr::Number && f.number >= 1 && f.number <= 65536 && f.number == double(long(f.number)));
        if (!literal) Expr(f, true);
    }
}

// Returns false with nothing emitted when the name is not a built-in, so that Call can go on.
// Otherwise it leaves one value if want is set and none if not. A built-in name wins over a script
// function of the same name.
bool CGen::Builtin(const SExpr& e, const std::string& name, bool want)
{
    if (IsFrameAction(name)) {
        FrameActionOperands(e, name);
        FrameAction(e, name);
        NoValue(want);
        return true;
    }
    // For built-ins that map to one opcode: arguments are pushed in written order. The flag value
    // says whether the opcode leaves a result, as RandomNumber does and Trace does not; an
    // unwanted result is popped.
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
        // A GetURL record carries both strings in its body and has no field for a method. A third
        // argument therefore forces the stack-based GetURL2, even when the strings are literals.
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
        // The target bits and the method bits share one flag byte. loadVariables differs from
        // loadMovie by one added flag.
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
            // SWF 4's Add is numeric, so the prefix needs StringAdd there. From SWF 5 on, Add2
            // concatenates because the prefix is a string.
            m_e->Op(m_v >= 5 ? aAdd2 : aStringAdd);
            if (a.size() > 1) Expr(*a[1], true);
            else m_e->PushString("");
            m_e->Record(aGetURL2, {kGetURL2NoMethod});
        }
        NoValue(want);
    } else if (name == "getProperty" || name == "setProperty") {
        bool set = name == "setProperty";
        ArgCount(e, name, set ? 3 : 2, set ? 3 : 2);
        // The property is an index fixed at compile time, so the second argument must be the bare
        // name _x; it is not evaluated, and the string "_x" is rejected.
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
        // A literal depth is folded at compile time: depth 3 is pushed as 16387.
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
            // StartDrag pops the target first, then the lock flag, then the constrain flag, and
            // the rectangle only if that flag is true. The pushes run in the opposite order, so
            // the target comes last although it is the first argument.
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

void CGen::GetURL(const std::string& url, const std::string& window)
{
    std::vector<uint8_t> body;
    AppendString(body, url);
    AppendString(body, window);
    m_e->Record(aGetURL, body);
}

void CGen::Call(const SExpr& e, bool want)
{
    const SExpr& c = *e.a;
    if (c.kind == EExpr::Ident && Builtin(e, c.str, want)) return;
    if (m_v < 5) {
        Call4(e, want);
        return;
    }
    // The call actions pop the name first, then the object for a method, then the count and the
    // arguments. Arguments must therefore lie deepest, which means they are evaluated before the
    // callee object.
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
void CGen::Call4(const SExpr& e, bool want)
{
    const SExpr& c = *e.a;
    std::string path;
    if (c.kind == EExpr::Member && IsFrameAction(c.str) && PathOf(*c.a, path)) {
        // Must come before SetTarget, so that variables in a computed frame are read from the
        // current timeline and not from the clip being controlled.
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
        // SWF 4 cannot duplicate a stack value, so the code of x is emitted three times below; a
        // side effect would happen three times.
        if (!IsPure(x)) Fail(x, "under SWF 4, Math.round takes no argument with side effects");
        // floor(x + 0.5) = int(t) - (t < int(t)), with t = x + 0.5
        auto t = [&] { Expr(x, true); m_e->PushNumber(0.5); m_e->Op(aAdd); };
        // ToInteger cuts toward zero, so a negative t needs the correction. For x = -2.7, t is
        // -2.2 and int(t) is -2; -2.2 < -2 gives 1, and -2 - 1 is -3. For x = 2.5, t is 3, the
        // comparison gives 0 and the result is 3.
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

} // namespace qzas::codegen
