#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "filters/BannerLines.h"
#include "filters/CellFilter.h"

enum class FilterKind { crop, flip, flop, halfTurn, left, right, border, rainbow, metal };

// The filter a name gives, in any case ("gay" is rainbow); nothing when unknown.
std::optional<FilterKind> filterNamed(std::string_view name);

// The filters' names, a comma between them.
std::string filterNames();

// Every name a filter is known by, aliases included.
std::vector<std::string_view> filterNameList();

// The filters, one a line: the name and what it does.
std::string filterList();

// Whether the filter hands each block on as it comes, as wide as it came.
bool filterStreams(FilterKind kind);

// A new filter of the kind, for lines of which this much is known ahead.
std::unique_ptr<CellFilter> makeFilter(FilterKind kind, const BannerLines& lines);
