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
    start();
    m_backgroundKept = false;
    // The pictures of the stage the next frame shows, and only those: loaded
    // before the clock runs for them (the first frame starts it).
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

QRect QtVisualCrawl::changedRect(const QRect &viewport) const
{
    return m_changedAll ? viewport : m_changed.intersected(viewport);
}

void QtVisualCrawl::drawBackground()
{
    QOpenGLFunctions_1_5 *gl = fixedFunctions(m_view);
    // What the frame changes: where the logo and the text were (drawn over
    // with the star field) and, below, where they are now.
    m_changedAll = !(m_backgroundKept && m_space->isSteady());
    m_changed = m_moved[0].united(m_moved[1]);
    gl->glEnable(GL_STENCIL_TEST);
    if (!m_changedAll) {
        // Drawing the whole star field over a view of 4-sample pixels costs
        // a fifth of a core in a software renderer; most of it would only
        // repeat what the framebuffer holds. Within the boxes too, only the
        // pixels the logo and the text drew on (stencil 1) need it, which
        // for the text is its letters, not the room around and between
        // them: each is drawn once and unmarked.
        gl->glStencilFunc(GL_EQUAL, 1, 1);
        gl->glStencilOp(GL_KEEP, GL_KEEP, GL_ZERO);
        gl->glEnable(GL_SCISSOR_TEST);
        for (const QRect &moved : m_moved) {
            if (moved.isEmpty() || (&moved != m_moved && m_moved[0].contains(moved)))
                continue;
            gl->glScissor(moved.x(), moved.y(), moved.width(), moved.height());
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
    m_backgroundKept = m_space->isSteady();
    // The logo and the text that follow mark every pixel they draw on.
    // (Without a stencil buffer nothing is marked and the test always
    // passes: the boxes are drawn whole.)
    gl->glStencilFunc(GL_ALWAYS, 1, 1);
    gl->glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
}

void QtVisualCrawl::endMarking()
{
    fixedFunctions(m_view)->glDisable(GL_STENCIL_TEST);
}

void QtVisualCrawl::drawIntro()
{
    fixedFunctions(m_view)->glClear(GL_COLOR_BUFFER_BIT);
    m_backgroundKept = false;
    m_changedAll = true;
    m_intro->paintGL();
}

void QtVisualCrawl::drawLogo()
{
    drawBackground();
    m_logo->paintGL();
    endMarking();
    setMoved(m_logo->drawnRect(), QRect());
}

void QtVisualCrawl::drawLogoAndText()
{
    drawBackground();
    m_logo->paintGL();
    m_text->paintGL();
    endMarking();
    setMoved(m_logo->drawnRect(), m_text->drawnRect());
}

void QtVisualCrawl::drawText()
{
    drawBackground();
    m_text->paintGL();
    endMarking();
    setMoved(m_text->drawnRect(), QRect());
}

void QtVisualCrawl::setMoved(const QRect &first, const QRect &second)
{
    m_moved[0] = first;
    m_moved[1] = second;
    m_changed = m_changed.united(first).united(second);
}
