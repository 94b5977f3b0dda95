#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

// How many uploads are read at once. Reading a list takes memory well beyond its bytes (a
// workbook's parts inflated, its rows as cells), so however many planners send lists together,
// only so many are read while the others wait their turn, or are told to send again.
class UploadGate {
  public:
    explicit UploadGate(int most) : free(most) {}

    // One upload's turn, given back when it ends.
    class Pass {
      public:
        explicit Pass(UploadGate& gate) : gate(&gate) {}
        Pass(Pass&& other) noexcept : gate(other.gate) { other.gate = nullptr; }
        Pass& operator=(Pass&&) = delete;
        ~Pass();

      private:
        UploadGate* gate;
    };

    // A turn once one is free, waiting up to `wait`; none when none came.
    std::optional<Pass> Enter(std::chrono::milliseconds wait);

  private:
    std::mutex mutex;
    std::condition_variable freed;
    int free;
};

// The one gate every upload route of the server passes.
UploadGate& Uploads();

// How long an upload waits for its turn: a handler's thread waits with it, so not long.
inline constexpr std::chrono::milliseconds UploadWait{5000};

struct HttpResponse;
// The answer to an upload that found no turn: 503, to be sent again shortly (Retry-After).
void AnswerNoTurn(HttpResponse& response);
