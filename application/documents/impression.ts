// Direct printing: the print page in a hidden frame, then the web engine's own print dialog.
import { succes, type Resultat } from '../resultat';
import { MESSAGES_DOCUMENTS } from './messages';
import { pageImpression } from './page-impression';
import type { DocumentRequest } from './requete';

export const DELAI_AVANT_IMPRESSION_MS = 180;
export const DELAI_RETRAIT_CADRE_MS = 3000;

function imprimerFenetre(): void {
  try {
    window.print();
  } catch {
    // Nothing more can be done: the caller still reports the window's print.
  }
}

/** Resolves once the print dialog was asked for (the frame is removed later). */
export function imprimerRequete(requete: DocumentRequest): Promise<Resultat> {
  let cadre: HTMLIFrameElement | undefined;
  try {
    const html = pageImpression({ ...requete, orientation: requete.orientation ?? 'portrait' });
    cadre = document.createElement('iframe');
    cadre.setAttribute('aria-hidden', 'true');
    cadre.setAttribute('data-testid', 'cadre-impression');
    cadre.style.cssText = 'position:fixed;right:0;bottom:0;width:0;height:0;border:0;';
    document.body.appendChild(cadre);
    const doc = cadre.contentDocument;
    if (!doc) {
      cadre.remove();
      imprimerFenetre();
      return Promise.resolve(succes(undefined, MESSAGES_DOCUMENTS.fenetreImpression));
    }
    doc.open();
    doc.write(html);
    doc.close();
  } catch {
    cadre?.remove();
    imprimerFenetre();
    return Promise.resolve(succes(undefined, MESSAGES_DOCUMENTS.fenetreImpression));
  }
  const frame = cadre;
  return new Promise((resoudre) => {
    setTimeout(() => {
      try {
        frame.contentWindow?.focus();
        if (!frame.contentWindow) throw new Error('cadre sans fenêtre');
        frame.contentWindow.print();
      } catch {
        imprimerFenetre();
      }
      setTimeout(() => frame.remove(), DELAI_RETRAIT_CADRE_MS);
      resoudre(succes(undefined, MESSAGES_DOCUMENTS.impressionEnvoyee));
    }, DELAI_AVANT_IMPRESSION_MS);
  });
}
