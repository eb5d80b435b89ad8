// The module screen as tests draw it: a desktop on the real store, with quiet defaults for
// whatever a test does not look at. The rights come from the test (the engine knows no roles).
import { screen, waitFor } from '@testing-library/react';
import { expect, vi } from 'vitest';
import { MODULES } from '../definitions';
import { oublierEtatsListes } from '../liste/memoire-liste';
import { obtenirBase } from '../stockage';
import type { ProprietesEcranModuleComplet } from './EcranModule';

export function proprietesEssai(
  moduleId: string,
  droits: ProprietesEcranModuleComplet['droits'],
  autres: Partial<ProprietesEcranModuleComplet> = {},
): ProprietesEcranModuleComplet {
  return {
    moduleId,
    utilisateur: 'proprietaire',
    droits,
    devise: 'FCFA',
    structure: { nomOrganisme: 'Plomberie Mavoungou' },
    modeFormation: false,
    classeEcran: 'bureau',
    surDonneesChangees: () => {},
    surModificationsEnCours: () => {},
    surVueChangee: () => {},
    ...autres,
  };
}

/** Empty records, journal and meta, no saved list state: each test starts from nothing. */
export async function viderMagasin(): Promise<void> {
  const base = await obtenirBase();
  await Promise.all([...MODULES.map((m) => base.table(m.table).clear()), base.journal.clear(), base.meta.clear()]);
  localStorage.clear();
  oublierEtatsListes();
  window.scrollTo = vi.fn() as typeof window.scrollTo;
}

/** Waits until the list's count reads `texte`. */
export const compte = (texte: string) =>
  waitFor(() => expect(screen.getByText(texte, { selector: '.korvex-compte' })).toBeTruthy());

/** The input of a form field (not the date picker's). */
export const champ = (cle: string) =>
  screen.getByTestId(`champ-${cle}`).querySelector<HTMLElement>('input:not([type=date]), select, textarea')!;
