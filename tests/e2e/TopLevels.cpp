/*
 * Lists the root's shown children in the order ShownChildren yields them, each with its position
 * and size, override-redirect flag and caption.
 */
#include "TopLevels.h"

#include "support/XWindowTree.h"

std::vector<TopLevel> mappedTopLevels(const ScreenProbe& probe) {
    std::vector<TopLevel> found;
    for (const auto& [window, attributes] : ShownChildren(probe.get(), probe.root())) {
        found.push_back(TopLevel{window, display::Rect{attributes.x, attributes.y, attributes.width, attributes.height},
                                 attributes.override_redirect == True, probe.caption(window)});
    }
    return found;
}
