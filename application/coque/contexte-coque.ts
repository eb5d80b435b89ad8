// What the shell's own views read beyond the props every view gets: the record counts and the
// organisation settings as the shell holds them.
import { createContext, useContext } from 'react';
import type { OrganisationSettings } from '../documents/parametres-organisation';

export interface ContexteCoque {
  readonly structure: OrganisationSettings;
  readonly compteurs: Readonly<Record<string, number>>;
  /** Figures of the reports shown on the dashboard's cards, by card key. */
  readonly totaux: Readonly<Record<string, number>>;
  /** Loading the examples is offered only when this is given (principal device, role that may write). */
  readonly chargerExemples?: () => Promise<void>;
  ouvrirModule(moduleId: string): void;
  /** Opens a registered view (a card leading to its screen). */
  ouvrirVue(vue: string): void;
  /** Opens the help; absent while no help view is registered. */
  readonly ouvrirAide?: () => void;
}

export const ContexteCoqueReact = createContext<ContexteCoque | null>(null);

export function useContexteCoque(): ContexteCoque {
  const contexte = useContext(ContexteCoqueReact);
  if (contexte === null) throw new Error('vue de la coque montée hors de la coque');
  return contexte;
}
