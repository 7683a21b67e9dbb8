/*
 * Answers billing calls from scripted values. Start and GetProductList settle the outcome at the
 * moment of the call and queue it with the caller's callback; Pump, run at the start of a frame,
 * delivers the queue in order. A setting must therefore be made before the call it should affect.
 * All calls share one State, reached through S().
 */
#include "platform/store/StorePlugin.h"

#include "engine/core/Engine.h"
#include "platform/standin/StandInState.h"

#include <deque>

namespace platform {
namespace {

struct State {
    bool signedIn = true;
    int initFailCode = 0;
    int productFailCode = 0;
    std::vector<StoreProduct> products;
    std::deque<std::function<void()>> answers;
    int starts = 0;
    std::vector<std::string> lastIds;
};

State& S() { return StandInState<State>(&StorePlugin::Pump, &StorePlugin::Reset); }

}  // namespace

void StorePlugin::SetAccountSignedIn(bool signedIn) { S().signedIn = signedIn; }
void StorePlugin::SetInitFailCode(int code) { S().initFailCode = code; }
void StorePlugin::SetProductListFailCode(int code) { S().productFailCode = code; }
void StorePlugin::SetProducts(std::vector<StoreProduct> products) { S().products = std::move(products); }

void StorePlugin::Start(const std::string&, std::function<void(const StoreResult&)> done) {
    State& s = S();
    ++s.starts;
    StoreResult r;
    // The missing account wins over a fail code: signed out with code 7 set still answers -1.
    if (!s.signedIn) {
        r.code = -1;
        r.message = "no store account";
    } else if (s.initFailCode != 0) {
        r.code = s.initFailCode;
        r.message = "billing unavailable";
    } else {
        r.success = true;
    }
    s.answers.push_back([r, done = std::move(done)] {
        if (done) done(r);
    });
}

void StorePlugin::GetProductList(const std::vector<std::string>& ids,
                                 std::function<void(const StoreResult&, const std::vector<StoreProduct>&)> done) {
    State& s = S();
    s.lastIds = ids;
    StoreResult r;
    std::vector<StoreProduct> found;
    if (s.productFailCode != 0) {
        r.code = s.productFailCode;
        r.message = "product list failed";
    } else {
        r.success = true;
        // Products come back in the order of ids. An unknown id is skipped without an error, and
        // an id given twice is found twice.
        for (const auto& id : ids)
            for (const auto& p : s.products)
                if (p.productId == id) found.push_back(p);
    }
    s.answers.push_back([r, found, done = std::move(done)] {
        if (done) done(r, found);
    });
}

void StorePlugin::Pump() {
    State& s = S();
    // Answers queued by these callbacks wait for the next frame.
    size_t n = s.answers.size();
    // The empty check covers a callback that calls Reset, which clears the queue while n still
    // counts the old answers.
    for (size_t i = 0; i < n && !s.answers.empty(); ++i) {
        // Taken off the queue before the call, as the callback may itself change the queue.
        auto fn = std::move(s.answers.front());
        s.answers.pop_front();
        fn();
    }
}

void StorePlugin::Reset() {
    State& s = S();
    s = State{};
}

int StorePlugin::startCount() { return S().starts; }
const std::vector<std::string>& StorePlugin::lastRequestedIds() { return S().lastIds; }

}  // namespace platform
