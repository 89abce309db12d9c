#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "filters/CellFilter.h"

enum class FilterKind { crop, flip, flop, halfTurn, left, right, border, rainbow, metal };

// The filter a name gives, in any case ("gay" is rainbow); nothing when unknown.
std::optional<FilterKind> filterNamed(std::string_view name);

// The filters' names, a comma between them.
std::string filterNames();

// The filters, one a line: the name and what it does.
std::string filterList();

// Whether the filter hands each block on as it comes, as wide as it came.
bool filterStreams(FilterKind kind);

// A new filter of the kind. `knownWidth` is the banner's width when it is
// known before the banner ends (lines aligned within a width), else 0.
std::unique_ptr<CellFilter> makeFilter(FilterKind kind, int knownWidth);
