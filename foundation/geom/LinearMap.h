// A straight-line map from one number range onto another, shared by the
// frame builder and the effect plug-ins (the orbit path's bulge, effect
// parameters read as fractions).
#pragma once

namespace zolib {

class linearmap
{
public:
    linearmap(double x0, double x1, double y0, double y1) : m_x0(x0), m_x1(x1), m_y0(y0), m_y1(y1) {}
    virtual ~linearmap() = default;

    // y0 + (y1 - y0) (x - x0) / (x1 - x0), unclamped. A range of zero width
    // is a step: the smaller y below x0, the larger from x0 on.
    virtual double Map(double x) const
    {
        if (m_x1 != m_x0)
            return m_y0 + (m_y1 - m_y0) * (x - m_x0) / (m_x1 - m_x0);
        const double low = m_y0 < m_y1 ? m_y0 : m_y1;
        const double high = m_y0 < m_y1 ? m_y1 : m_y0;
        return x < m_x0 ? low : high;
    }

private:
    double m_x0;
    double m_x1;
    double m_y0;
    double m_y1;
};

} // namespace zolib
