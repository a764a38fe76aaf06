#include "qtvisualcrawl.h"

#include "glfunctions.h"
#include "qtvisualintro.h"
#include "qtvisualkorvanel.h"
#include "qtvisualspace.h"
#include "qtvisualtext.h"

QtVisualCrawl::QtVisualCrawl(QtGeometrySquare *geometry, QOpenGLWidget *view, const DrawingProfile &profile)
    : QtVisual(geometry, view)
    , m_marks(SequenceMarks::shared())
{
    setObjectName(QStringLiteral("QtVisualCrawl"));
    m_drawingStep = &QtVisualCrawl::drawIntro;

    m_intro = std::make_unique<QtVisualIntro>(geometry, view);
    connect(m_intro.get(), &QtVisual::finished, this, [this] {
        m_drawingStep = &QtVisualCrawl::drawLogo;
        // The pictures of the stages to come are loaded now, while the star
        // field is still black and the logo in front of the eye, so that
        // no later frame waits for them; the intro's is freed until the
        // next cycle.
        m_intro->freePicture();
        m_space->loadPicture();
        m_logo->loadPicture();
        m_text->loadPicture();
        const qint64 at = takeStep(SequenceMarks::LogoStart).at;
        m_space->start(at);
        m_logo->setTextStarted(false);
        m_logo->start(at);
    });

    m_space = std::make_unique<QtVisualSpace>(geometry, view);

    m_logo = std::make_unique<QtVisualKorvanel>(geometry, view);
    connect(m_logo.get(), &QtVisualKorvanel::startText, this, [this] {
        m_drawingStep = &QtVisualCrawl::drawLogoAndText;
        m_text->start(takeStep(SequenceMarks::TextStart).at);
    });
    connect(m_logo.get(), &QtVisual::finished, this, [this] {
        m_drawingStep = &QtVisualCrawl::drawText;
        m_logo->freePicture();
    });

    m_text = std::make_unique<QtVisualText>(geometry, view, profile.textFiltering);
    connect(m_text.get(), &QtVisual::finished, this, [this] {
        // Until the next logo stage only the intro is drawn; the next text
        // is laid out then, from the episode chosen here.
        m_text->freePicture();
        m_space->freePicture();
        // The first view to end the cycle moves the episode on, for all.
        const SequenceMarks::Mark next = takeStep(SequenceMarks::NextIntro);
        ++m_cycle;
        if (next.first && !qtApp->episodeFixed())
            qtApp->nextEpisode();
        m_drawingStep = &QtVisualCrawl::drawIntro;
        m_intro->loadPicture(); // before its clock starts
        m_intro->start(next.at);
    });

    connect(qtApp, &QtApplication::textChanged, this, [this] {
        m_text->createTexture();
    });
}

// The members go in reverse order: text, logo, star field, intro.
QtVisualCrawl::~QtVisualCrawl() = default;

SequenceMarks::Mark QtVisualCrawl::takeStep(SequenceMarks::Step step)
{
    return m_marks->take(m_cycle, step, qtApp->elapsedMs());
}

void QtVisualCrawl::initializeGL()
{
    m_intro->initializeGL();
    m_space->initializeGL();
    m_logo->initializeGL();
    m_text->initializeGL();
    m_damage.lose();
    // The pictures of the stage the next frame shows, and only those: loaded
    // before the clock runs for them (the first frame starts it). The intro
    // comes whenever it is asked for: its first instant is black.
    if (m_drawingStep != &QtVisualCrawl::drawIntro)
        loadPictures();
}

void QtVisualCrawl::loadPictures()
{
    if (m_drawingStep == &QtVisualCrawl::drawIntro) {
        m_intro->loadPicture();
        return;
    }
    m_space->loadPicture();
    if (m_drawingStep != &QtVisualCrawl::drawText)
        m_logo->loadPicture();
    m_text->loadPicture();
}

void QtVisualCrawl::paintGL()
{
    (this->*m_drawingStep)();
}

void QtVisualCrawl::setViewport(const QRect &viewport)
{
    QtVisual::setViewport(viewport);
    for (QtVisual *visual : {static_cast<QtVisual *>(m_intro.get()), static_cast<QtVisual *>(m_space.get()),
                             static_cast<QtVisual *>(m_logo.get()), static_cast<QtVisual *>(m_text.get())})
        visual->setViewport(viewport);
}

void QtVisualCrawl::drawBackground()
{
    QOpenGLFunctions_1_5 *gl = fixedFunctions(m_view);
    const bool whole = m_damage.begin(m_viewport, m_space->isSteady());
    gl->glEnable(GL_STENCIL_TEST);
    if (!whole) {
        // Drawing the whole star field over a view of 4-sample pixels costs
        // a fifth of a core in a software renderer; most of it would only
        // repeat what the framebuffer holds. Within the boxes too, only the
        // pixels the logo and the text drew on (stencil 1) need it, which
        // for the text is its letters, not the room around and between
        // them: each is drawn once and unmarked.
        gl->glStencilFunc(GL_EQUAL, 1, 1);
        gl->glStencilOp(GL_KEEP, GL_KEEP, GL_ZERO);
        gl->glEnable(GL_SCISSOR_TEST);
        for (const QRect &stale : m_damage.redraw()) {
            if (stale.isEmpty())
                continue;
            gl->glScissor(stale.x(), stale.y(), stale.width(), stale.height());
            // Where the logo and the text drew is also the only place where
            // the depth is not cleared: the star field gives it back. (A
            // clear of the depth alone, where it shares its pixels with the
            // stencil, reads and writes every pixel of the frame: a tenth of
            // a core at 1920x1080 in a software renderer.)
            m_space->paintOver();
        }
        gl->glDisable(GL_SCISSOR_TEST);
    } else {
        // Black where the star field has no picture; no depth, nothing
        // marked.
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        m_space->paintGL();
    }
    // The logo and the text that follow mark every pixel they draw on.
    // (Without a stencil buffer nothing is marked and the test always
    // passes: the boxes are drawn whole.)
    gl->glStencilFunc(GL_ALWAYS, 1, 1);
    gl->glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
}

void QtVisualCrawl::drawIntro()
{
    // Drawn whole, and nothing of it kept: the star field follows.
    m_damage.begin(m_viewport, false);
    fixedFunctions(m_view)->glClear(GL_COLOR_BUFFER_BIT);
    m_intro->paintGL();
    m_damage.end(QRect(), QRect(), false);
}

void QtVisualCrawl::drawLogo()
{
    drawBackground();
    m_logo->paintGL();
    endFrame(m_logo->drawnRect(), QRect());
}

void QtVisualCrawl::drawLogoAndText()
{
    drawBackground();
    m_logo->paintGL();
    m_text->paintGL();
    endFrame(m_logo->drawnRect(), m_text->drawnRect());
}

void QtVisualCrawl::drawText()
{
    drawBackground();
    m_text->paintGL();
    endFrame(m_text->drawnRect(), QRect());
}

void QtVisualCrawl::endFrame(const QRect &first, const QRect &second)
{
    fixedFunctions(m_view)->glDisable(GL_STENCIL_TEST);
    // The star field drawn this frame stays for the next where it was
    // steady.
    m_damage.end(first, second, m_space->isSteady());
}
