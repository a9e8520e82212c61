#include "model/ZoItemOwner.h"

#include "model/ZoItem.h"

std::shared_ptr<CZoItem> CZoItemOwner::GetItem(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    return (*m_items)[static_cast<size_t>(index)];
}

void CZoItemOwner::InsertItem(int index, const std::shared_ptr<CZoItem>& item)
{
    if (!item || index < 0 || index > GetItemCount())
        return;
    m_items->insert(m_items->begin() + index, item);
}

void CZoItemOwner::SetDocRootOfItems(const std::shared_ptr<CZoDocRoot>& root)
{
    for (const auto& item : *m_items)
        if (item)
            item->SetDocRoot(root);
}

void CZoItemOwner::DetachResourcesOfItems()
{
    for (const auto& item : *m_items)
        if (item)
            item->DetachResources();
}

void CZoItemOwner::AttachResourcesOfItems()
{
    for (const auto& item : *m_items)
        if (item)
            item->AttachResources();
}
