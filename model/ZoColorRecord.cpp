// The record of the gradients: the base record and the list of stops.
#include "model/Archive.h"
#include "model/ZoColor.h"

void CZoColorGrad::Serialize(CZoArchive& archive)
{
    CZoObj::Serialize(archive);
    ArchiveObjectList<CZoColorUnit>(archive, *m_stops);
}
