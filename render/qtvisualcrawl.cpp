#include "qtvisualcrawl.h"

#include "qtvisualintro.h"
#include "qtvisualkorvanel.h"
#include "qtvisualspace.h"
#include "qtvisualtext.h"

QtVisualCrawl::QtVisualCrawl(QtGeometrySquare *geometry, QOpenGLWidget *view)
    : QtVisual(geometry, view)
{
    setObjectName(QStringLiteral("QtVisualCrawl"));
    m_drawingStep = &QtVisualCrawl::drawIntro;

    m_intro = std::make_unique<QtVisualIntro>(geometry, view);
    connect(m_intro.get(), &QtVisual::finished, this, [this] {
        m_drawingStep = &QtVisualCrawl::drawLogo;
        m_space->start();
        m_logo->setTextStarted(false);
        m_logo->start();
    });

    m_space = std::make_unique<QtVisualSpace>(geometry, view);

    m_logo = std::make_unique<QtVisualKorvanel>(geometry, view);
    connect(m_logo.get(), &QtVisualKorvanel::startText, this, [this] {
        m_drawingStep = &QtVisualCrawl::drawLogoAndText;
        m_text->start();
    });
    connect(m_logo.get(), &QtVisual::finished, this, [this] {
        m_drawingStep = &QtVisualCrawl::drawText;
    });

    m_text = std::make_unique<QtVisualText>(geometry, view);
    connect(m_text.get(), &QtVisual::finished, this, [this] {
        // nextEpisode() emits textChanged, so the next text is rendered
        // before the intro starts again.
        if (!qtApp->episodeFixed())
            qtApp->nextEpisode();
        m_drawingStep = &QtVisualCrawl::drawIntro;
        m_intro->start();
    });

    connect(qtApp, &QtApplication::textChanged, this, [this] {
        m_text->createTexture();
    });
}

// The members go in reverse order: text, logo, star field, intro.
QtVisualCrawl::~QtVisualCrawl() = default;

void QtVisualCrawl::initializeGL()
{
    m_intro->initializeGL();
    m_space->initializeGL();
    m_logo->initializeGL();
    m_text->initializeGL();
    start();
}

void QtVisualCrawl::paintGL()
{
    (this->*m_drawingStep)();
}

void QtVisualCrawl::drawIntro()
{
    m_intro->paintGL();
}

void QtVisualCrawl::drawLogo()
{
    setOrthographic();
    m_space->paintGL();
    setPerspective();
    m_logo->paintGL();
}

void QtVisualCrawl::drawLogoAndText()
{
    setOrthographic();
    m_space->paintGL();
    setPerspective();
    m_logo->paintGL();
    m_text->paintGL();
}

void QtVisualCrawl::drawText()
{
    setOrthographic();
    m_space->paintGL();
    setPerspective();
    m_text->paintGL();
}
