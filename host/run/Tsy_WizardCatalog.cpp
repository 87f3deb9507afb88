/*
 * Reads the plug-in manifest from a JSON file into a catalogue of wizards, and looks wizards up by
 * key with case ignored; MissingCapability checks a wizard's listed needs against a family.
 */
#include "run/Tsy_WizardCatalog.h"

#include "lib/Tsy_DataDir.h"
#include "lib/Tsy_DeviceCatalog.h"
#include "lib/Tsy_JsonReader.h"
#include "port/StringBase.h"

std::unique_ptr<Tsy_WizardCatalog> Tsy_WizardCatalog::LoadFile(const std::string& path)
{
    auto cat = std::make_unique<Tsy_WizardCatalog>();
    auto doc = Tsy_ReadJsonFile(path);
    Tsy_JsonReader root(doc, path);
    cat->plugin_ = root.RequiredString("plugin");
    root.ForEach("wizards", [&](const Tsy_JsonReader& r) {
        Tsy_WizardInfo w;
        w.key = r.RequiredString("key");
        w.description = r.OptionalString("description", "");
        w.requires_ = r.OptionalStringList("requires");
        // Find ignores case, so 'PLL' and 'pll' count as the same key and the second is reported
        // as listed twice.
        if (cat->Find(w.key))
            r.Fail("wizard '" + w.key + "' is listed twice");
        cat->wizards_.push_back(w);
    });
    cat->defaultModule_ = root.RequiredString("default_module");
    cat->defaultWizard_ = root.RequiredString("default_wizard");
    // The wizards must already be read for this lookup. The default is then stored with the
    // catalogue's spelling, so 'pll' becomes 'PLL' when the list has 'PLL'.
    if (const Tsy_WizardInfo* first = cat->Find(cat->defaultWizard_))
        cat->defaultWizard_ = first->key;
    else
        root.Fail("default_wizard '" + cat->defaultWizard_ + "' is not among the wizards");
    return cat;
}

const Tsy_WizardInfo* Tsy_WizardCatalog::Find(const std::string& key) const
{
    for (const auto& w : wizards_)
        if (StringBase(w.key).EqualsNoCase(key))
            return &w;
    return nullptr;
}

std::string Tsy_WizardCatalog::MissingCapability(const Tsy_WizardInfo& wizard, const Tsy_FamilyInfo& family)
{
    // Needs are tried in listed order, so the first missing one is reported; a wizard with no
    // needs always fits.
    for (const auto& need : wizard.requires_)
        if (!family.Has(need))
            return need;
    return std::string();
}
