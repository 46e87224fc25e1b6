#pragma once

#include <QString>

namespace cadro::toolkit {

// The one place where a symbol name used by the screens ("house.fill", "xmark", ...) is
// mapped to an icon the application ships. Every icon is a single-colour SVG; Symbol
// paints it in the colour the view asks for.
namespace SymbolTable {

// The resource path of the icon for `name`, or an empty string for a name not in the table.
QString resourceFor(const QString &name);

} // namespace SymbolTable

} // namespace cadro::toolkit
