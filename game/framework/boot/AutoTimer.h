#pragma once
// The scene's frame-driven timer: delayed, repeated and per-frame callbacks, each with
// an id to cancel it by. Entries run in the order they were added, once per frame, on
// the scaled frame time; everything pending dies with the scene.
#include "game/framework/boot/Delegates.h"
#include "game/framework/boot/StaticMonoBehaviour.h"

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class AutoTimer : public StaticMonoBehaviour<AutoTimer> {
public:
    class RMethod {
    public:
        virtual ~RMethod() = default;
        // One frame step.
        virtual void Update();
        // Runs the callbacks.
        virtual void Invoke();

        bool IsOver() const { return isOver_; }
        void SetIsOver(bool over) { isOver_ = over; }

        int MethodID = 0;
        float time = 0;  // remaining seconds
        NoParameterDel noMethod;

    private:
        bool isOver_ = false;
    };

    class DelayRMethod : public RMethod {
    public:
        void Update() override;
    };

    class IntervalRMethod : public RMethod {
    public:
        void Update() override;

        float intervalTime = 0;
        ReturnBoolDel boolMethod;
    };

    class UpdateRMethod : public RMethod {
    public:
        void Update() override;
        void Invoke() override;

        ReturnBoolDel boolMethod;
        bool isInfiniteTime = false;
        NoParameterDel onEnd;
        float maxTime = 0;
        FloatParameterDel onUpdate;
    };

    // method runs once after delayTime seconds.
    int AddDelay(float delayTime, NoParameterDel method);
    // method runs every intervalTime seconds until it returns true.
    int AddInterval(float intervalTime, ReturnBoolDel method);
    // method runs every frame until it returns true or time seconds have passed.
    int AddUpdate(float time, ReturnBoolDel method);
    // onUpdate gets the progress every frame for time seconds, then onEnd runs once.
    int AddUpdate(float time, FloatParameterDel onUpdate, NoParameterDel onEnd);
    // method runs every frame for time seconds.
    int AddUpdate(float time, NoParameterDel method);
    // method runs every frame, without a time limit, until it returns true.
    int AddUpdate(ReturnBoolDel method);

    // A lambda returning bool converts to both callback types; pick by what it returns.
    template <class F>
        requires std::invocable<F&> && (!std::same_as<std::decay_t<F>, NoParameterDel>) &&
                 (!std::same_as<std::decay_t<F>, ReturnBoolDel>)
    int AddUpdate(float time, F&& method) {
        if constexpr (std::same_as<std::invoke_result_t<F&>, bool>)
            return AddUpdate(time, ReturnBoolDel(std::forward<F>(method)));
        else
            return AddUpdate(time, NoParameterDel(std::forward<F>(method)));
    }

    // Removes the first entry with this id; unknown ids (0 included) are ignored.
    void DeleteMethod(int methodID);
    void ClearAll();

    // The number of entries at the start of the last per-frame pass.
    int NowMethodCount = 0;

    void Update() override;

private:
    int Append(std::shared_ptr<RMethod> entry);

    // Shared so that an entry deleted by its own callback lives until its step returns.
    std::vector<std::shared_ptr<RMethod>> rMethods;
    int methodID = 0;  // the last id handed out
};
