#include "qtvisualkorvanel.h"

#include "glfunctions.h"
#include "qttexture.h"

#include <QOpenGLWidget>

QtVisualKorvanel::QtVisualKorvanel(QtGeometrySquare *geometry, QOpenGLWidget *view)
    : QtVisualPicture(geometry, view, QStringLiteral(":/image/korvanel.png"), Placement::Receding)
{
    setObjectName(QStringLiteral("QtVisualKorvanel"));
}

void QtVisualKorvanel::paintGL()
{
    m_drawnRect = QRect();
    const float t = localTime();
    const float fade = t - 0.5f * m_duration;
    const float alpha = fade > 0 ? 1 - fade * 0.0005f : 1; // 2 s of fade-out
    if (!m_textStarted && t > 0.15f * m_duration) {
        m_textStarted = true;
        emit startText();
    }
    if (!(alpha > 0)) {
        emit finished();
        return;
    }
    QtTexture *texture = picture();
    if (!texture)
        return;
    setPerspective();
    QOpenGLFunctions_1_5 *gl = fixedFunctions(m_view);
    fixedFunctions(m_view)->glColor4f(1, 1, 1, alpha);
    texture->bind();
    // Straight ahead, at the picture's proportions, receding. The
    // transparent room around the letters is dropped (drawSquare()).
    // The depth it no longer writes would hide nothing: the text drawn after
    // the logo is always nearer the eye than the logo. The text's far edge
    // starts next to the eye and recedes at a constant speed (the placement
    // and m_speed in QtVisualText::paintGL()); the logo is already farther
    // when the text starts (startText() below) and recedes faster from then
    // on (m_acceleration).
    Pose pose;
    pose.z = -(m_acceleration * t * t);
    pose.scaleY = 1 / aspect();
    drawSquare(pose);
    texture->release();
}
