#pragma once
// The host side of the effect plug-ins: finds the "*.zoefc" libraries of the
// program folder, maps every effect id to the library and index that provide
// it, and answers lookups by id.
//
// A plug-in runs with the program's rights, so only files that nobody but the
// user (or root) could have put there are loaded: the folder and each file
// must be owned by a trusted owner and not writable by group or others, and a
// file must be a regular file, not a link. Files are taken in name order, so
// which of two files sharing an id wins does not depend on the file system.
// Both exports are looked up under the symbol version of the interface this
// program was built with; a library built against another interface is
// refused before the program calls into it.
#include "engine/EffectTypes.h"

#include <wx/dynlib.h>
#include <wx/string.h>

#include <sys/types.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

class wxZOEffectManager
{
public:
    struct EFFECT_INFO
    {
        std::shared_ptr<wxDynamicLibrary> library;
        int index = 0;
    };

    wxZOEffectManager();
    // Detaches every library that provided an effect: plug-in code stays
    // mapped until the process ends, so effect pointers never dangle.
    virtual ~wxZOEffectManager();

    virtual bool IsLoaded() const;
    // Loads every trusted "*.zoefc" file of an absolute folder; a relative,
    // missing or untrusted folder loads nothing.
    virtual void LoadFolder(const wxString& folder);
    // The program's own folder, or a relative subfolder of it (no "..").
    virtual void Load(const wxString& subfolder);
    // The effect of the id, asked from its library each time; null when no
    // loaded library provides the id.
    virtual wxZOEffect* GetEffect(int id) const;
    // Appends every id in ascending order; false when none is loaded.
    virtual bool GetEffectIds(std::vector<int>& ids) const;
    virtual const wchar_t* GetEffectName(int id) const;
    // The library's versioned GetEffect, looked up every time (null when missing).
    virtual TGetEffectFunc GetEffectEntry(const wxDynamicLibrary& library) const;

    // The owners whose files are trusted (root and the effective user by
    // default); a test seam.
    void SetTrustedOwners(const std::set<uid_t>& owners) { m_trustedOwners = owners; }

private:
    void LoadLibraryFile(const wxString& path);
    void MapEffects(const std::shared_ptr<wxDynamicLibrary>& library, const SZoEffectInterface& table);

    bool m_loaded = false;
    std::map<int, std::shared_ptr<EFFECT_INFO>> m_effects;
    std::set<uid_t> m_trustedOwners;
};
