#pragma once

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
