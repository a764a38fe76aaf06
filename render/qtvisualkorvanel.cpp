#include "qtvisualkorvanel.h"

#include "glfunctions.h"
#include "qtgeometrysquare.h"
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
    QOpenGLFunctions_1_5 *gl = fixedFunctions(m_view);
    gl->glColor4f(1, 1, 1, alpha);
    texture->bind();
    gl->glPushMatrix();
    gl->glTranslated(0, 0, -(m_acceleration * t * t));
    gl->glPushMatrix();
    gl->glScaled(1, 1 / aspect(), 1);
    // The transparent room around the letters is dropped before blending,
    // which would leave the frame as it is anyway. The depth it no longer
    // writes would hide nothing: the text drawn after the logo is always
    // nearer the eye than the logo (the text's far edge recedes at 0.06
    // units a second from 0.004, the logo at 2e-8 t^2 from 0.72 when the
    // text starts).
    gl->glAlphaFunc(GL_GREATER, 0);
    gl->glEnable(GL_ALPHA_TEST);
    drawSquare();
    gl->glDisable(GL_ALPHA_TEST);
    gl->glPopMatrix();
    gl->glPopMatrix();
    texture->release();
}
