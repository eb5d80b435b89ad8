// The A4 viewer opened from the module screen: a modal over the current view, in a root of its
// own so that the record being shown (detail view, selection) stays as it was underneath.
import { useEffect } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { EVENEMENT_RETOUR_MODULE } from '../interface/evenements-retour';
import type { DemandeDocument } from './actions';
import type { Orientation } from './geometrie';
import { VisualiseurDocument } from './VisualiseurDocument';

let ouvert: { racine: Root; conteneur: HTMLElement } | null = null;

export function fermerApercu(): void {
  if (ouvert === null) return;
  const { racine, conteneur } = ouvert;
  ouvert = null;
  racine.unmount();
  conteneur.remove();
}

export function apercuOuvert(): boolean {
  return ouvert !== null;
}

/** What the screen that opened the viewer hears of it. */
export interface SuiviApercu {
  /** Each action's sentence (save, print...), for the screen's message line. */
  surMessage?(message: string): void;
  /** An orientation chosen in the viewer (already remembered for the document kind). */
  surOrientation?(orientation: Orientation): void;
}

function Apercu({ demande, suivi }: { demande: DemandeDocument; suivi: SuiviApercu }) {
  // The application's back action closes the preview before anything else on the module screen.
  useEffect(() => {
    const ecouteur = (evenement: Event) => {
      evenement.preventDefault();
      evenement.stopImmediatePropagation();
      fermerApercu();
    };
    window.addEventListener(EVENEMENT_RETOUR_MODULE, ecouteur, { capture: true });
    return () => window.removeEventListener(EVENEMENT_RETOUR_MODULE, ecouteur, { capture: true });
  }, []);
  return (
    <VisualiseurDocument
      demande={demande}
      surMessage={(message) => suivi.surMessage?.(message)}
      surOrientation={suivi.surOrientation}
      surFermer={fermerApercu}
    />
  );
}

/** Shows the document in the viewer, replacing a preview already open. */
export function ouvrirApercu(demande: DemandeDocument, suivi: SuiviApercu = {}): void {
  fermerApercu();
  const conteneur = document.createElement('div');
  document.body.appendChild(conteneur);
  const racine = createRoot(conteneur);
  ouvert = { racine, conteneur };
  racine.render(<Apercu demande={demande} suivi={suivi} />);
}
