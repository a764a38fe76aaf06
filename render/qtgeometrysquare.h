#pragma once

#include "qtgeometry.h"

// The unit square every picture of the title sequence is drawn on: -1..1 in
// x and y at z = 0, facing +z, with t = 0 along its top edge so that an image
// uploaded top row first shows upright and unmirrored. The view owns it and
// makes it ready once for each context; the visuals only draw on it.
class QtGeometrySquare : public QtGeometry
{
    Q_OBJECT

public:
    explicit QtGeometrySquare(QOpenGLWidget *view);

protected:
    void fillBuffers() override;
};
