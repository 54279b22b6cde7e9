#include "BlankDelay.h"

namespace idle {

namespace {

constexpr const char* schemaId = "org.gnome.desktop.session";
constexpr const char* key = "idle-delay";

// GNOME's session settings, or null where they are not installed: g_settings_new
// aborts the program on a schema it does not find, so it is looked up first.
GSettings* sessionSettings() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, schemaId, TRUE) : nullptr;
    if (!schema) return nullptr;
    const bool known = g_settings_schema_has_key(schema, key);
    g_settings_schema_unref(schema);
    return known ? g_settings_new(schemaId) : nullptr;
}

}  // namespace

BlankDelay::BlankDelay() : settings_(sessionSettings()) {
    if (settings_) g_signal_connect(settings_, "changed::idle-delay", G_CALLBACK(&BlankDelay::settingChanged), this);
}

BlankDelay::~BlankDelay() {
    if (settings_) g_object_unref(settings_);
}

std::chrono::seconds BlankDelay::current() const {
    return std::chrono::seconds(settings_ ? g_settings_get_uint(settings_, key) : 0);
}

void BlankDelay::onChange(std::function<void()> changed) { changed_ = std::move(changed); }

void BlankDelay::settingChanged(GSettings*, const char*, gpointer self) {
    auto* delay = static_cast<BlankDelay*>(self);
    if (delay->changed_) delay->changed_();
}

}  // namespace idle
