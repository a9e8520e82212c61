// The record every object's own record begins with.
#include "model/Archive.h"
#include "model/ZoObj.h"

void CZoObj::Serialize(CZoArchive& archive)
{
    ArchiveStringMap(archive, m_strings);
    ArchiveNumericMap(archive, m_numbers);
    if (archive.GetVersion() >= kVersionPointLists)
        ArchiveListPoints(archive, m_points);
    if (archive.GetVersion() >= kZoFormatVersion)
        ArchiveBezierPoints(archive, m_bezierPoints);
}
