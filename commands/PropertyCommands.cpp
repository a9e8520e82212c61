/*
 * Reads a text as the type its property tag calls for and stores it on objects so that the step
 * can be undone. The single-property command compares the parsed value with what each target holds
 * and writes only where they differ, while the multi-property command leaves parsing to the
 * object. Both register their objects with m_writes before the first write, run the setters once
 * inside FirstDo, and afterwards only replay through Undo and Redo.
 */
#include "commands/PropertyCommands.h"

#include "foundation/base/CommandIds.h"
#include "foundation/base/Names.h"
#include "model/props/PropSchema.h"
#include "model/props/PropText.h"

#include <algorithm>
#include <cmath>

namespace NZoCommand
{
namespace {

constexpr double kSameDoubleTolerance = 0.00001;

}  // namespace

// A null target set becomes an empty one, so the loops can dereference m_targets unchecked.
CChangeProperties::CChangeProperties(const std::shared_ptr<Targets>& targets, CZoFlashDocument* document,
                                     const CZoObjPtr& fallbackSelection, int tagId, const wxString& value)
    : CCommandBase(ID_CMD_CHANGE_PROPERTY, document),
      m_targets(targets ? targets : std::make_shared<Targets>()), m_tagId(tagId),
      m_fallbackSelection(fallbackSelection), m_value(value)
{
}

bool CChangeProperties::SameDouble(double a, double b)
{
    // Dividing by the larger magnitude makes the test relative: 1000 and 1000.005 differ by
    // 0.000005 and are the same, 1000 and 1000.02 differ by 0.00002 and are not. Two zeros return
    // before the division.
    const double m = std::max(std::fabs(a), std::fabs(b));
    return m == 0 || std::fabs(b / m - a / m) < kSameDoubleTolerance;
}

void CChangeProperties::WriteLineLength(CZoObj& target, double length)
{
    // Written as a negation so that NaN, which fails every comparison, is turned away too.
    if (!(length > 0))
        return;
    // The ratio needs the old length, so it is taken before the length is overwritten. Going from
    // 50 to 100 gives 2, and a 30 by 40 line becomes 60 by 80.
    const double ratio = length / target.GetDouble(NPropId::kLineLength);
    target.SetDouble(NPropId::kWidth, target.GetDouble(NPropId::kWidth) * ratio);
    target.SetDouble(NPropId::kHeight, target.GetDouble(NPropId::kHeight) * ratio);
    target.SetDouble(NPropId::kLineLength, length);
}

template <class TFunction>
bool CChangeProperties::ForEachTarget(TFunction&& fn) const
{
    const NPropId::CTagBase* tag = NPropId::GetTag(m_tagId);
    if (auto flag = dynamic_cast<const NPropId::TTag<bool>*>(tag)) {
        const bool value = NPropId::ReadLeadingDecimal(m_value) != 0;
        for (const auto& target : *m_targets)
            fn(*target, target->GetBool(*flag) != value);
        return true;
    }
    if (auto number = dynamic_cast<const NPropId::TTag<double>*>(tag)) {
        const double value = NPropId::ReadLeadingDouble(m_value);
        // Infinity and NaN are no values a property can take.
        const bool usable = std::isfinite(value);
        // An unusable number marks every target as unchanged, so DoIt writes nothing and still
        // succeeds.
        for (const auto& target : *m_targets)
            fn(*target, usable && !SameDouble(target->GetDouble(*number), value));
        return true;
    }
    if (auto whole = dynamic_cast<const NPropId::TTag<int>*>(tag)) {
        const int value = zowx::StringToInt(m_value);
        for (const auto& target : *m_targets)
            fn(*target, target->GetInt(*whole) != value);
        return true;
    }
    if (auto text = dynamic_cast<const NPropId::TTag<wxString>*>(tag)) {
        for (const auto& target : *m_targets)
            fn(*target, target->GetString(*text) != m_value);
        return true;
    }
    // An id without a tag ends here as well, because each cast of a null pointer yields null.
    return false;
}

void CChangeProperties::WriteValue(CZoObj& target) const
{
    const NPropId::CTagBase* tag = NPropId::GetTag(m_tagId);
    // Line length is picked out before the general double case, which would store the length alone
    // and leave width and height behind.
    if (auto flag = dynamic_cast<const NPropId::TTag<bool>*>(tag))
        target.SetBool(*flag, NPropId::ReadLeadingDecimal(m_value) != 0);
    else if (m_tagId == NPropId::kLineLength.GetId())
        WriteLineLength(target, NPropId::ReadLeadingDouble(m_value));
    else if (auto number = dynamic_cast<const NPropId::TTag<double>*>(tag))
        target.SetDouble(*number, NPropId::ReadLeadingDouble(m_value));
    else if (auto whole = dynamic_cast<const NPropId::TTag<int>*>(tag))
        target.SetInt(*whole, zowx::StringToInt(m_value));
    else if (auto text = dynamic_cast<const NPropId::TTag<wxString>*>(tag))
        target.SetString(*text, m_value);
}

bool CChangeProperties::DoIt()
{
    if (m_writes.HasRun()) {
        m_writes.Redo();
        return true;
    }
    // A trial run with an empty function checks the tag type before anything is tracked or
    // written.
    if (!ForEachTarget([](CZoObj&, bool) {}))
        return false;
    for (const auto& target : *m_targets)
        m_writes.Track(target);
    m_writes.FirstDo([this] {
        ForEachTarget([this](CZoObj& target, bool differs) {
            if (differs)
                WriteValue(target);
        });
    });
    return true;
}

bool CChangeProperties::UndoIt()
{
    if (!m_writes.HasRun())
        return false;
    m_writes.Undo();
    return true;
}

bool CChangeProperties::WouldChangeAnything() const
{
    bool changes = false;
    // An unknown tag never calls the function, so the answer stays false.
    ForEachTarget([&changes](CZoObj&, bool differs) { changes = changes || differs; });
    return changes;
}

CZoObjTypes::CZoObjPtr CChangeProperties::GetObjectToSelect(bool done)
{
    // Only a call with done true uses up the single empty answer; asking after an undo leaves it
    // pending.
    if (done && !m_firstSelectionAnswered) {
        m_firstSelectionAnswered = true;
        return CZoObjPtr();
    }
    if (m_targets->size() == 1)
        return *m_targets->begin();
    return m_fallbackSelection;
}

bool CChangeProperties::ChangesProperties(bool)
{
    return m_tagId == NPropId::kPageAutoFrameCount.GetId();
}

CChangeProperties2::CChangeProperties2(int commandId, CZoFlashDocument* document, const CZoObjPtr& object,
                                       const Texts& texts)
    : CCommandBase(commandId, document), m_object(object)
{
    m_texts[0] = texts;
    // These are the values at construction, so the object must still be unchanged then. They serve
    // Apply(1); UndoIt restores through m_writes instead.
    for (const auto& entry : texts)
        if (const NPropId::CTagBase* tag = NPropId::GetTag(entry.first))
            m_texts[1][entry.first] = m_object->GetValueAsText(*tag);
}

bool CChangeProperties2::Apply(int index)
{
    // The map yields ascending tag ids, so that is the write order however the caller filled it.
    for (const auto& entry : m_texts[index])
        if (const NPropId::CTagBase* tag = NPropId::GetTag(entry.first))
            m_object->SetValueFromText(*tag, entry.second);
    return true;
}

bool CChangeProperties2::DoIt()
{
    if (m_writes.HasRun()) {
        m_writes.Redo();
        return true;
    }
    m_writes.Track(m_object);
    m_writes.FirstDo([this] { Apply(0); });
    return true;
}

bool CChangeProperties2::UndoIt()
{
    m_writes.Undo();
    return true;
}
}  // namespace NZoCommand
