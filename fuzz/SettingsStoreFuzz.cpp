// The settings file reader: any text either loads or is refused as a whole, and what loads comes
// back unchanged through a save and a second load (nothing read is lost or altered by a save).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "Toolkit/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > Toolkit::SettingsStore::MaxFileSize) return 0;
    Toolkit::SettingsStore store;
    if (!store.LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size))) {
        FuzzSupport::Check(store.Keys().empty(), "a refused file left values behind");
        return 0;
    }
    for (const std::string& key : store.Keys()) {
        (void)store.GetString(key);
        (void)store.GetInt(key, 0);
        (void)store.GetDouble(key, 0.0);
        (void)store.GetBool(key, false);
        (void)store.GetRectangle(key, {});
    }
    const std::string saved = store.ToText();
    Toolkit::SettingsStore again;
    FuzzSupport::Check(again.LoadFromText(saved), "the store refused its own saved text");
    FuzzSupport::Check(again.Keys() == store.Keys(), "a save lost or added keys");
    FuzzSupport::Check(again.ToText() == saved, "a second save changed the text");
    return 0;
}
