/*
 * Runs the action and returns the message of any form-library Exception it throws; other
 * exceptions pass through.
 */
#include "support/ErrorOf.h"

#include "forms/Exception.h"

std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& error) {
        return error.what();
    }
    return "no error";
}
