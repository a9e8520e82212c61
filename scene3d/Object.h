// The base of every scene object: a flags word whose bits the derived classes
// define, and a free-text name the layer never reads.
#pragma once

#include <wx/string.h>

#include <cstdint>

class wxZO3DObject
{
public:
    wxZO3DObject() = default;
    // Copies the flags only; the copy's name is empty.
    wxZO3DObject(const wxZO3DObject& other);
    wxZO3DObject& operator=(const wxZO3DObject& other) { return Assign(other); }
    virtual ~wxZO3DObject();

    virtual std::uint32_t GetFlags() const { return m_flags; }
    virtual wxString GetName() const { return m_name; }
    virtual void SetFlags(std::uint32_t flags) { m_flags = flags; }
    virtual void SetName(const wxString& name) { m_name = name; }
    virtual void SetName(const wchar_t* name) { m_name = name; }
    // A new object of the same class made by its copy constructor; the caller owns it.
    virtual wxZO3DObject* Clone() const;
    virtual std::uint32_t AddFlags(std::uint32_t bits);
    virtual std::uint32_t RemoveFlags(std::uint32_t bits);
    // Copies the flags (not the name).
    virtual wxZO3DObject& Assign(const wxZO3DObject& other);

private:
    std::uint32_t m_flags = 0;
    wxString m_name;
};
