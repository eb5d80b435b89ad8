// The A4 viewer: a true-to-scale sheet, page by page, with zoom, orientation, print, PDF,
// share and external opening. It draws a DocumentRequest and calls back for every action.
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { FeuilleA4 } from './FeuilleA4';
import { GEOMETRIE, MOT_ORIENTATION, orientationOuPortrait, type Orientation } from './geometrie';
import { MESSAGES_DOCUMENTS } from './messages';
import type { DocumentRequest } from './requete';
import './documents.css';
import { decouperPages, zoomAjuste, zoomMoins, zoomPlus, type ModeAjustement } from './visualiseur';

export interface ProprietesVisualiseur {
  requete: DocumentRequest;
  /** The module screen's latest message, shown when the viewer has no status of its own. */
  messageModule?: string;
  surOrientation(orientation: Orientation): void;
  surImprimer(): Promise<unknown>;
  surEnregistrerPdf(): Promise<unknown>;
  surOuvrirExterne(): Promise<unknown>;
  surPartager(): Promise<unknown>;
  surFermer(): void;
}

export function VisualiseurA4(p: ProprietesVisualiseur) {
  const { requete } = p;
  const orientation = orientationOuPortrait(requete.orientation);
  const geometrie = GEOMETRIE[orientation];
  const pages = decouperPages(requete.lignes.length, orientation);
  const [zoom, setZoom] = useState(1);
  const [mode, setMode] = useState<ModeAjustement>('width');
  const [pleinEcran, setPleinEcran] = useState(false);
  const [indexPage, setIndexPage] = useState(0);
  const [statut, setStatut] = useState('');
  const [hauteurContenu, setHauteurContenu] = useState(geometrie.hauteurFeuillePx);
  const scene = useRef<HTMLDivElement>(null);
  const feuille = useRef<HTMLDivElement>(null);
  const page = Math.min(indexPage, pages.length - 1);

  // A new orientation or title starts again from page 1 at fit width.
  useEffect(() => {
    setIndexPage(0);
    setMode('width');
  }, [orientation, requete.titre]);

  const ajuster = useCallback(() => {
    const hauteur = Math.max(geometrie.hauteurFeuillePx, feuille.current?.scrollHeight ?? 0);
    setHauteurContenu(hauteur);
    const boite = scene.current?.getBoundingClientRect();
    if (!boite) return;
    setZoom((z) =>
      zoomAjuste(
        mode,
        z,
        { largeur: boite.width, hauteur: boite.height },
        { largeur: geometrie.largeurFeuillePx, hauteur },
      ),
    );
  }, [mode, geometrie]);

  useLayoutEffect(ajuster, [ajuster, page, pleinEcran, requete, zoom]);
  useEffect(() => {
    const observateur = typeof ResizeObserver === 'function' ? new ResizeObserver(() => ajuster()) : undefined;
    if (scene.current) observateur?.observe(scene.current);
    window.addEventListener('resize', ajuster);
    return () => {
      observateur?.disconnect();
      window.removeEventListener('resize', ajuster);
    };
  }, [ajuster]);

  const avecStatut = async (texte: string, action: () => Promise<unknown>) => {
    setStatut(texte);
    try {
      await action();
    } finally {
      setStatut('');
    }
  };

  const ligneStatut = statut || p.messageModule || '';

  return createPortal(
    <div className="korvex-dialogue-fond korvex-visualiseur-fond">
      <div
        className={`korvex-visualiseur${pleinEcran ? ' korvex-plein-ecran' : ''}`}
        role="dialog"
        aria-modal="true"
        aria-label={`Visualiseur PDF A4 : ${requete.titre}`}
        data-testid="visualiseur-a4-interne"
        data-pdf-source="a4-proportionnel"
        onKeyDown={(e) => {
          if (e.key === 'Escape') {
            e.preventDefault();
            e.stopPropagation();
            p.surFermer();
          }
        }}
      >
        <div className="korvex-barre-doc korvex-no-print" data-testid="barre-doc-superieure">
          <button
            type="button"
            data-testid="doc-btn-retour"
            aria-label="Retour à l'écran précédent"
            onClick={p.surFermer}
            autoFocus
          >
            Retour
          </button>
          <span className="korvex-visualiseur-titre">{requete.titre}</span>
          <button
            type="button"
            data-testid="fermer-apercu"
            aria-label="Fermer le visualiseur documentaire"
            onClick={p.surFermer}
          >
            Fermer
          </button>
        </div>
        <div className="korvex-barre-doc korvex-no-print" data-testid="barre-doc-zoom">
          <span role="radiogroup" aria-label="Orientation A4" className="korvex-selecteur-orientation">
            {(['portrait', 'landscape'] as const).map((o) => (
              <button
                key={o}
                type="button"
                role="radio"
                aria-checked={orientation === o}
                className={orientation === o ? 'korvex-choix-actif' : undefined}
                data-testid={`orientation-apercu-${o}`}
                onClick={() => p.surOrientation(o)}
              >
                {MOT_ORIENTATION[o]}
              </button>
            ))}
          </span>
          <button
            type="button"
            data-testid="doc-zoom-moins"
            aria-label="Zoom arrière"
            onClick={() => {
              setMode('manual');
              setZoom(zoomMoins);
            }}
          >
            −
          </button>
          <span data-testid="doc-zoom-pct">{`${Math.round(zoom * 100)} %`}</span>
          <button
            type="button"
            data-testid="doc-zoom-plus"
            aria-label="Zoom avant"
            onClick={() => {
              setMode('manual');
              setZoom(zoomPlus);
            }}
          >
            +
          </button>
          <button
            type="button"
            data-testid="doc-zoom-fit"
            title="Ajuster à la largeur"
            onClick={() => setMode('width')}
          >
            Largeur
          </button>
          <button
            type="button"
            data-testid="doc-zoom-page"
            title="Ajuster à la page entière"
            onClick={() => setMode('page')}
          >
            Page
          </button>
          <button type="button" data-testid="doc-plein-ecran" onClick={() => setPleinEcran((v) => !v)}>
            {pleinEcran ? 'Réduire' : 'Plein écran'}
          </button>
          <button
            type="button"
            data-testid="doc-page-prec"
            disabled={page === 0}
            onClick={() => setIndexPage(page - 1)}
          >
            Préc.
          </button>
          <span data-testid="doc-page-ind">{`Page ${page + 1} / ${pages.length}`}</span>
          <button
            type="button"
            data-testid="doc-page-suiv"
            disabled={page >= pages.length - 1}
            onClick={() => setIndexPage(page + 1)}
          >
            Suiv.
          </button>
        </div>
        {/* Focusable so that the arrow keys scroll the sheet. */}
        <div className="korvex-scene-doc" ref={scene} data-zoom={zoom} data-mode={mode} tabIndex={0}>
          <div
            className="korvex-cadre-feuille"
            style={{
              width: Math.ceil(geometrie.largeurFeuillePx * zoom),
              height: Math.ceil(hauteurContenu * zoom),
            }}
          >
            <div style={{ transform: `scale(${zoom})`, transformOrigin: 'top left' }}>
              <FeuilleA4
                ref={feuille}
                requete={requete}
                orientation={orientation}
                debut={pages[page][0]}
                fin={pages[page][1]}
                page={page}
                nbPages={pages.length}
              />
            </div>
          </div>
        </div>
        <div className="korvex-barre-doc korvex-no-print" data-testid="barre-doc-inferieure">
          {ligneStatut && (
            <p className="korvex-statut-doc" role="status" aria-live="polite">
              {ligneStatut}
            </p>
          )}
          <button
            type="button"
            data-testid="apercu-imprimer"
            onClick={() => avecStatut(MESSAGES_DOCUMENTS.ouvertureImpression(orientation), p.surImprimer)}
          >
            Imprimer
          </button>
          <button
            type="button"
            className="korvex-bouton-principal"
            data-testid="apercu-telecharger-pdf"
            onClick={() => avecStatut(MESSAGES_DOCUMENTS.enregistrementPdf(orientation), p.surEnregistrerPdf)}
          >
            Enregistrer PDF
          </button>
          <button type="button" data-testid="apercu-partager" onClick={() => void p.surPartager()}>
            Partager
          </button>
          <button
            type="button"
            data-testid="apercu-ouvrir-externe"
            title="Ouvrir dans une application PDF externe (facultatif)"
            onClick={() => void p.surOuvrirExterne()}
          >
            Externe
          </button>
        </div>
      </div>
    </div>,
    document.body,
  );
}
