// Sets a flag for a scope and puts its previous value back at the end, also
// when the scope is left by an exception.
#pragma once

namespace zowx
{

class CFlagScope
{
public:
    explicit CFlagScope(bool& flag) : m_flag(flag), m_saved(flag) { m_flag = true; }
    ~CFlagScope() { m_flag = m_saved; }
    CFlagScope(const CFlagScope&) = delete;
    CFlagScope& operator=(const CFlagScope&) = delete;

private:
    bool& m_flag;
    bool m_saved;
};

}  // namespace zowx
