#pragma once
// The dialog templates of the program, by IDD_ id (resources/ResourceIds.h).

#include <span>

#include "resources/DialogTemplate.h"

namespace tovrel {

// The template `id`, or null when the program has none of that id.
const DialogTemplate* FindDialogTemplate(int id);

// Every template, in id order.
std::span<const DialogTemplate> AllDialogTemplates();

}  // namespace tovrel
