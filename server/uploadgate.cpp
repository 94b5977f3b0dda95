/*
 * Counts free upload turns under a mutex. Enter waits on the condition variable until a turn is
 * free or the wait runs out, and a Pass hands its turn back when destroyed.
 */
#include "server/uploadgate.h"

#include "server/httpanswers.h"
#include "shell/texts/server.h"

UploadGate::Pass::~Pass() {
    if (gate == nullptr)
        return;
    {
        const std::lock_guard<std::mutex> lock(gate->mutex);
        ++gate->free;
    }
    // A moved-from Pass has no gate, so each turn is returned once.
    gate->freed.notify_one();
}

std::optional<UploadGate::Pass> UploadGate::Enter(std::chrono::milliseconds wait) {
    std::unique_lock<std::mutex> lock(mutex);
    if (!freed.wait_for(lock, wait, [this] { return free > 0; }))
        return std::nullopt;
    --free;
    return Pass(*this);
}

UploadGate& Uploads() {
    // Two: the machine's cores are the handlers' too.
    static UploadGate gate(2);
    return gate;
}

void AnswerNoTurn(HttpResponse& response) {
    response.set_header("Retry-After", "5");
    Answer(response,
           {503, "busy", "Service unavailable", Texts::Server::UploadsBusy, std::nullopt});
}
