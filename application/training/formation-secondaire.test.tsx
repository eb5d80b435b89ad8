// @vitest-environment jsdom
// Training on a secondary device: the browser's own store, nothing sent to the principal.
import 'fake-indexeddb/auto';
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Application } from '../Application';
import { MODULES } from '../engine/definitions';
import { champ } from '../engine/ecran-module/essai-ecran';
import { listerFiches, obtenirBase } from '../engine/stockage';
import { creerClientWifi } from '../sharing/client-wifi';
import { creerServeurFactice, JETON_FACTICE } from '../sharing/essai-serveur';

const CONTACTS = MODULES.find((m) => m.id === 'module4')!;

beforeEach(async () => {
  localStorage.clear();
  sessionStorage.clear();
  window.scrollTo = vi.fn() as typeof window.scrollTo;
  vi.stubGlobal('innerWidth', 800);
  const base = await obtenirBase();
  await Promise.all([...MODULES.map((m) => base.table(m.table).clear()), base.formation.clear()]);
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  window.history.replaceState(null, '', '/');
});

/** Fills the contact form's required fields the way a learner would. */
function remplirContact(nom: string) {
  const valeurs: Record<string, string> = {
    code_contact: 'CT-FORM-1',
    nom_complet: nom,
    telephone: '+242 06 123 45 67',
    quartier_adresse: 'Poto-Poto',
  };
  for (const c of CONTACTS.champs.filter((x) => x.obligatoire)) {
    const element = champ(c.cle);
    if (element instanceof HTMLSelectElement) {
      if (element.value === '') fireEvent.change(element, { target: { value: element.options[1].value } });
    } else {
      fireEvent.change(element, { target: { value: valeurs[c.cle] ?? 'Essai' } });
    }
  }
}

describe('training on a secondary device', () => {
  it('saves and deletes in the local store and sends no Mutation to the sharing server', async () => {
    window.history.replaceState(null, '', '/rejoindre-equipe');
    sessionStorage.setItem('korvex-wifi-secondary-token', JETON_FACTICE);
    const serveur = creerServeurFactice({ clients_plomberie: [{ id: 'reel', nom_complet: 'Client réel' }] });
    serveur.role = 'gestionnaire';
    const client = creerClientWifi({
      stockages: { session: sessionStorage, local: localStorage },
      recuperer: serveur.recuperer,
    });
    render(<Application client={client} />);
    await screen.findByTestId('banniere-wifi-secondaire');

    fireEvent.click(screen.getByTestId('bouton-menu-mobile'));
    fireEvent.click(within(screen.getByTestId('drawer-modules')).getByText('Formation'));
    const carte = (await screen.findByTestId('ecran-formation'))
      .querySelector<HTMLElement>(`[data-testid="evaluer-${CONTACTS.id}"]`)!
      .closest('article')!;
    fireEvent.click(within(carte).getByRole('button', { name: "S'entraîner en mode formation" }));
    expect(await screen.findByText('Mode formation — Données fictives isolées')).toBeTruthy();

    await userEvent.click(await screen.findByTestId(`ajouter-${CONTACTS.id}`));
    remplirContact('Apprenti fictif');
    await userEvent.click(screen.getByRole('button', { name: 'Enregistrer' }));
    await screen.findByText('Apprenti fictif', { exact: false, selector: 'td, dd, span, strong, p' });

    const locales = await listerFiches(await obtenirBase(), CONTACTS.table);
    expect(locales.map((f) => [f.nom_complet, f.est_formation])).toEqual([['Apprenti fictif', true]]);
    expect(screen.queryByText('Client réel')).toBeNull();

    await userEvent.click(screen.getAllByRole('checkbox', { name: /^Sélectionner/ })[0]);
    await userEvent.click(screen.getByRole('button', { name: /^Supprimer/ }));
    const dialogue = await screen.findByRole('dialog');
    await userEvent.click(within(dialogue).getByTestId('confirmer-suppression'));
    await waitFor(async () => expect(await listerFiches(await obtenirBase(), CONTACTS.table)).toEqual([]));

    expect(serveur.appels.filter((a) => a.chemin === '/api/wifi/mutate')).toEqual([]);
    expect(serveur.tables.clients_plomberie).toEqual([{ id: 'reel', nom_complet: 'Client réel' }]);

    // An evaluation's result stays in this browser's store too: only the start-up and snapshot reads went out.
    fireEvent.click(screen.getByTestId('bouton-menu-mobile'));
    fireEvent.click(within(screen.getByTestId('drawer-modules')).getByText('Formation'));
    fireEvent.click(await screen.findByTestId(`evaluer-${CONTACTS.id}`));
    const quiz = await screen.findByTestId('quiz-formation');
    for (const [i, groupe] of within(quiz).getAllByRole('group').entries()) {
      fireEvent.click(within(groupe).getAllByRole('radio')[[0, 1, 1, 0, 1][i]]);
    }
    fireEvent.click(within(quiz).getByTestId('soumettre-quiz-formation'));
    await waitFor(async () =>
      expect((await (await obtenirBase()).formation.toArray()).map((r) => [r.module_id, r.note])).toEqual([
        [CONTACTS.id, 20],
      ]),
    );
    expect(new Set(serveur.appels.map((a) => a.chemin))).toEqual(new Set(['/api/wifi/info', '/api/wifi/snapshot']));

    // Leaving training: the real list from the snapshot is back, and writes go to the server again.
    fireEvent.click(screen.getByRole('button', { name: 'Revenir au mode opérationnel' }));
    fireEvent.click(screen.getByTestId('bouton-menu-mobile'));
    fireEvent.click(screen.getByTestId(`drawer-${CONTACTS.id}`));
    await screen.findByText('Client réel', { exact: false, selector: 'td, dd, span, strong, p' });
    await userEvent.click(await screen.findByTestId(`ajouter-${CONTACTS.id}`));
    remplirContact('Client opérationnel');
    await userEvent.click(screen.getByRole('button', { name: 'Enregistrer' }));
    await waitFor(() => expect(serveur.appels.some((a) => a.chemin === '/api/wifi/mutate')).toBe(true));
  }, 30_000);
});
