#pragma once

#include <QOpenGLFunctions>
#include <QOpenGLFunctions_1_5>
#include <QOpenGLWidget>

// The fixed-function OpenGL of a view's context: matrix stacks, colours,
// client-state arrays (OpenGL 1.5, a compatibility context). The visuals
// reach GL only through the context, never through functions linked from
// the system's GL library: on Windows the toolkit may run on a GL library it
// loads itself (its software renderer where the machine has no GL driver),
// and only the context knows that library's functions. Null for a context
// older than OpenGL 1.5, where the view shows a still picture instead
// (QtKorvanel::initializeGL) and no visual draws.
QOpenGLFunctions_1_5 *fixedFunctions(const QOpenGLWidget *view);

// Sets the state every visual finds on entering its paintGL() and leaves
// on exit (see QtVisual): blending on with SRC_ALPHA / ONE_MINUS_SRC_ALPHA
// for the colour and the frame's own alpha kept, clearing to opaque black,
// multisampling and polygon smoothing on (the latter at its nicest), 2D
// texturing on. Once per context, current; the view and the tests' own
// views alike.
//
// The frame stays opaque: the toolkit copies the view's alpha into the
// window's, and a compositor that uses it (Wayland's) would show the desktop
// through the view where it is less than 1. It is cleared to 1, blending
// keeps it, and what is drawn without blending (the opaque pictures) writes
// 1. A framebuffer without alpha would do the same, but the driver reads
// and blends one in the colours' own layout faster (llvmpipe: the text's
// frames took a fifteenth more processor time with RGB8).
void setBaseState(QOpenGLFunctions *gl);

// What a context of the default format tells of the machine's OpenGL,
// asked once per process: whether one can be made at all, and whether it
// draws in software on the processor (Mesa's llvmpipe, softpipe and swrast,
// Microsoft's GDI renderer, SwiftShader...), as virtual machines, remote
// desktops and machines without a working graphics driver do.
struct OpenGLRenderer
{
    bool available = false;
    bool software = false;
    // The widest and highest a view's framebuffer may be, in pixels: the
    // least of the driver's largest viewport, texture and renderbuffer.
    // 0 where unknown.
    int maxSide = 0;
};
const OpenGLRenderer &openGLRenderer();

// Whether a GL_RENDERER string names a renderer that draws in software.
bool isSoftwareRenderer(const QByteArray &renderer);
