/*
 * Reads the X window tree through XQueryTree and window attributes. ChildrenOf and ParentOf share
 * one query helper that turns a failed request into an empty result. The shown-window functions
 * keep only windows whose map state is IsViewable.
 */
#include "support/XWindowTree.h"

namespace {

struct Tree {
    Window parent = None;
    std::vector<Window> children;
};

Tree QueryTree(::Display* display, Window window) {
    Window root = None;
    Window* children = nullptr;
    unsigned count = 0;
    Tree tree;
    // On a failed query the helper returns at once, copying no children.
    if (!XQueryTree(display, window, &root, &tree.parent, &children, &count)) return tree;
    if (children) {
        // The Xlib array is copied before it is freed, so the vector owns its own window ids.
        tree.children.assign(children, children + count);
        XFree(children);
    }
    return tree;
}

}  // namespace

std::vector<Window> ChildrenOf(::Display* display, Window window) { return QueryTree(display, window).children; }

Window ParentOf(::Display* display, Window window) { return QueryTree(display, window).parent; }

std::vector<ShownWindow> ShownChildren(::Display* display, Window window) {
    std::vector<ShownWindow> shown;
    for (Window child : ChildrenOf(display, window)) {
        XWindowAttributes attributes{};
        // A child is skipped if its attributes cannot be read, if it is unmapped, or if it has an
        // unmapped ancestor.
        if (XGetWindowAttributes(display, child, &attributes) && attributes.map_state == IsViewable)
            shown.push_back({child, attributes});
    }
    return shown;
}

bool IsShown(::Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}
