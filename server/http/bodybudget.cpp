#include "server/http/bodybudget.h"

bool BodyBudget::Take(std::size_t bytes) {
    const std::lock_guard<std::mutex> lock(mutex);
    // Compared as most minus held so that the sum cannot overflow; held never goes past most.
    if (bytes > most - held)
        return false;
    held += bytes;
    return true;
}

void BodyBudget::GiveBack(std::size_t bytes) {
    const std::lock_guard<std::mutex> lock(mutex);
    // Giving back more than is held leaves zero instead of wrapping around.
    held -= bytes < held ? bytes : held;
}

std::size_t BodyBudget::Held() const {
    const std::lock_guard<std::mutex> lock(mutex);
    return held;
}
