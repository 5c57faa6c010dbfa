#pragma once

#include "engine/motion/tween.h"

namespace qv {

// Runs one node's tweens on three channels, each of which can be stopped alone. They end with the handler.
class TransformTweenHandler {
public:
    void SetTargetTransform(Node* node) { target_ = node; }
    bool HasTargetTransform() const { return target_; }

    Tween TweenMove(Vec2 position, float duration);
    Tween TweenLocalMove(Vec2 localPosition, float duration);
    // The short way round.
    Tween TweenRotate(float rotation, float duration);
    Tween TweenScale(Vec2 scale, float duration);
    Tween TweenScale(float value, float duration) { return TweenScale(Vec2(value), duration); }

    void KillAll();
    void KillPosition() { killTweens(position_); }
    void KillRotation() { killTweens(rotation_); }
    void KillScale() { killTweens(scale_); }
    // Without their completion callbacks.
    void CompletePosition() { position_.complete(); }
    void CompleteScale() { scale_.complete(); }
    // Back to where they began, and stopped there.
    void RewindPosition() { position_.rewind(); }
    void RewindScale() { scale_.rewind(); }

private:
    class Channel : public Object {
    public:
        template <class T>
        Tween run(Node& node, T (Node::*get)() const, void (Node::*set)(T), T to, float duration);
        void complete();
        void rewind();

    private:
        struct Run {
            Tween tween;
            Callback undo;
        };

        std::vector<Run> runs_;
    };

    Ref<Node> target_;
    Channel position_, rotation_, scale_;
};

} // namespace qv
