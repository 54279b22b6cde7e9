/*
 * Members build in declared order: log folder, then server, then its manager.
 */
#include "PrivateDesktop.h"

PrivateDesktop::PrivateDesktop(Manager manager, const std::string& screen)
    : server_((home_.path() / "xvfb.log").string(), screen), manager_(manager, server_.name()) {}
