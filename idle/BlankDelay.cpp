#include "BlankDelay.h"

#include <gio/gio.h>

namespace idle {

std::chrono::seconds gnomeBlankDelay() {
    constexpr const char* schemaId = "org.gnome.desktop.session";
    // g_settings_new aborts the program on a schema that is not installed: look it up first.
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, schemaId, TRUE) : nullptr;
    if (!schema) return std::chrono::seconds(0);
    const bool known = g_settings_schema_has_key(schema, "idle-delay");
    g_settings_schema_unref(schema);
    if (!known) return std::chrono::seconds(0);
    GSettings* settings = g_settings_new(schemaId);
    const guint delay = g_settings_get_uint(settings, "idle-delay");
    g_object_unref(settings);
    return std::chrono::seconds(delay);
}

}  // namespace idle
