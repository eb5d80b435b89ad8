// The application's back action: the first applicable step only, checked in order.
import {
  EVENEMENT_RETOUR_CALENDRIER,
  EVENEMENT_RETOUR_MODULE,
  SELECTEUR_PANNEAU_CALENDRIER,
} from '../interface/evenements-retour';
import type { ActionNavigation, EtatNavigation } from './navigation';

export type EtapeRetour = 'calendrier' | 'abandonNavigation' | 'fermerMenus' | 'module' | 'historique';

export interface EnvironnementRetour {
  calendrierOuvert(): boolean;
  /** Sends the cancelable module event; true when a screen handled it. */
  moduleATraite(): boolean;
  fermerCalendrier(): void;
}

/**
 * Runs the back action over the navigation state: closes the calendar, the pending dialog or the
 * menus, lets the module screen close its own layers, else goes back in the history.
 * The shell's dialogs of later subsystems (backup, conflicts) take their turn after the pending
 * navigation dialog.
 */
export function executerRetour(
  etat: EtatNavigation,
  environnement: EnvironnementRetour,
  envoyer: (action: ActionNavigation) => void,
): EtapeRetour {
  if (environnement.calendrierOuvert()) {
    environnement.fermerCalendrier();
    return 'calendrier';
  }
  if (etat.enAttente !== null) {
    envoyer({ type: 'continuerSaisie' });
    return 'abandonNavigation';
  }
  if (etat.tiroirOuvert || etat.plusOuvert) {
    envoyer({ type: 'fermerMenus' });
    return 'fermerMenus';
  }
  if (environnement.moduleATraite()) return 'module';
  envoyer({ type: 'depiler' });
  return 'historique';
}

/** The page's own environment: the calendar panel in the DOM and the window events. */
export const ENVIRONNEMENT_PAGE: EnvironnementRetour = {
  calendrierOuvert: () => document.querySelector(SELECTEUR_PANNEAU_CALENDRIER) !== null,
  moduleATraite: () => {
    const evenement = new Event(EVENEMENT_RETOUR_MODULE, { cancelable: true });
    window.dispatchEvent(evenement);
    return evenement.defaultPrevented;
  },
  fermerCalendrier: () => window.dispatchEvent(new Event(EVENEMENT_RETOUR_CALENDRIER)),
};
