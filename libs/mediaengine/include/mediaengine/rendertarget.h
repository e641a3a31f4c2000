#pragma once

#include "mediaengine/engineabi.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>

TC_ENGINE_ABI_BEGIN

// A screen the player draws into, found by the native window id the program lends
// (EnginePlayer::setWindowId). The program's screen widget implements it and registers itself
// under its own native id; everything here is called on the GUI thread.
//
// Typical widget: register in the constructor with registerEngineRenderTarget(winId(), this);
// engineTargetSize() answers size(); engineFrameReady() calls update(); paintEvent fills black,
// keeps its QPainter where engineDrawFrame can reach it and calls refreshEngineWindow(winId()),
// and lets the base class paint when that returns false. Outside a paint event engineDrawFrame
// just calls update() and returns true.
class EngineRenderTarget
{
public:
    // Unregisters itself: a destroyed screen is never called again.
    virtual ~EngineRenderTarget();

    // Pixels the picture may fill; an empty size lets the player use its initial size.
    virtual QSize engineTargetSize() const = 0;
    // A new frame is ready for this target: repaint soon (it arrives through engineDrawFrame).
    virtual void engineFrameReady() = 0;
    // Draw the frame with its top-left at where.topLeft() (where.size() == frame.size()); the rest
    // of the target is the target's to fill. The image is only valid during the call. Returns
    // whether the frame was drawn (or a repaint that will draw it was scheduled).
    virtual bool engineDrawFrame(const QImage &frame, const QRect &where) = 0;
};

// One target per id; registering an id again replaces the earlier target. Id 0 is never a target.
void registerEngineRenderTarget(uint64_t windowId, EngineRenderTarget *target);
void unregisterEngineRenderTarget(EngineRenderTarget *target);

TC_ENGINE_ABI_END
