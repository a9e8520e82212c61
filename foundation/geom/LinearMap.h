#pragma once
// A straight-line map from one number range onto another, not clamped; shared
// by the frame builder and the effect plug-ins.
#include <algorithm>

namespace zolib {

class linearmap
{
public:
    linearmap(double x0, double x1, double y0, double y1) : m_x0(x0), m_x1(x1), m_y0(y0), m_y1(y1) {}
    virtual ~linearmap() = default;

    // y0 + (y1 - y0)(x - x0)/(x1 - x0); for a degenerate input range the
    // smaller output below x0 and the larger one from x0 on.
    virtual double Map(double x) const
    {
        if (m_x1 == m_x0)
            return x < m_x0 ? std::min(m_y0, m_y1) : std::max(m_y0, m_y1);
        return m_y0 + (m_y1 - m_y0) * (x - m_x0) / (m_x1 - m_x0);
    }

protected:
    double m_x0;
    double m_x1;
    double m_y0;
    double m_y1;
};

} // namespace zolib
