// The A4 viewer: a true-to-scale sheet, page by page, with zoom, orientation, print, PDF,
// share and external opening. It draws a DocumentRequest and calls back for every action.
import { useState } from 'react';
import { createPortal } from 'react-dom';
import { BarreZoomVisualiseur } from './BarreZoomVisualiseur';
import { FeuilleA4 } from './FeuilleA4';
import type { Orientation } from './geometrie';
import { MESSAGES_DOCUMENTS } from './messages';
import type { DocumentRequest } from './requete';
import './documents.css';
import { useMiseEnPageVisualiseur } from './useMiseEnPageVisualiseur';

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
  const m = useMiseEnPageVisualiseur(requete);
  const { orientation, geometrie, pages, page, zoom } = m;
  const [statut, setStatut] = useState('');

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
        className={`korvex-visualiseur${m.pleinEcran ? ' korvex-plein-ecran' : ''}`}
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
        <BarreZoomVisualiseur m={m} surOrientation={p.surOrientation} />
        {/* Focusable so that the arrow keys scroll the sheet. */}
        <div className="korvex-scene-doc" ref={m.scene} data-zoom={zoom} data-mode={m.mode} tabIndex={0}>
          <div
            className="korvex-cadre-feuille"
            style={{
              width: Math.ceil(geometrie.largeurFeuillePx * zoom),
              height: Math.ceil(m.hauteurContenu * zoom),
            }}
          >
            <div style={{ transform: `scale(${zoom})`, transformOrigin: 'top left' }}>
              <FeuilleA4
                ref={m.feuille}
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
