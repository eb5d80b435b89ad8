// @vitest-environment jsdom
import 'fake-indexeddb/auto';
import { cleanup, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { droits } from '../../access/roles';
import { echec, succes } from '../../resultat';
import { MODULES } from '../definitions';
import type { Fiche } from '../definitions/types';
import { chargerExemples, enregistrerFiche, obtenirBase } from '../stockage';
import { WHATSAPP_SUPPORT } from '../../produit';
import { ACTIONS_FICHE_MOTEUR, type ActionFiche } from './actions-fiche';
import { EcranModule } from './EcranModule';
import { proprietesEssai, viderMagasin } from './essai-ecran';

// A throwaway action registered from outside the screen: offered where it says, for writers only.
const recues: string[][] = [];
const preparer = vi.fn();
const ETIQUETER: ActionFiche = {
  id: 'etiqueter',
  ordre: 25,
  lieux: {
    fiche: { libelle: () => 'Étiqueter', testId: (m) => `etiqueter-${m.id}` },
    feuille: { libelle: () => 'Étiqueter la ligne', testId: (_m, f) => `etiqueter-ligne-${f?.id}` },
    selection: { libelle: (n) => `Étiqueter (${n})` },
  },
  offerte: (c) => c.droits.peutEcrire && !c.secondaire,
  preparer,
  executer: async (fiches, _outils, contexte) => {
    recues.push([contexte.lieu, ...fiches.map((f) => String(f.id))]);
    return fiches.length > 1 ? echec('Étiquetage groupé impossible.') : succes(undefined, 'Fiche étiquetée.');
  },
};

function ouvrir(role: string) {
  render(
    <EcranModule
      {...proprietesEssai('module4', droits(role))}
      classeEcran="telephone"
      actions={[...ACTIONS_FICHE_MOTEUR, ETIQUETER]}
    />,
  );
}

let exemples: Fiche[];
beforeEach(async () => {
  await viderMagasin();
  const base = await obtenirBase();
  await chargerExemples(base, 'proprietaire');
  exemples = (await base.table(MODULES[3].table).toArray()) as Fiche[];
  recues.length = 0;
  preparer.mockClear();
});
afterEach(cleanup);

const message = () => screen.getByTestId('message-info-module').textContent;

describe('a registered record action', () => {
  it('shows in the row sheet and the detail view, runs on the record and reports its message', async () => {
    ouvrir('operateur');
    const [premiere] = exemples;
    await userEvent.click(await screen.findByTestId(`btn-actions-ligne-${premiere.id}`));
    const feuille = screen.getByTestId(`menu-actions-ligne-${premiere.id}`);
    expect(
      within(feuille)
        .getAllByRole('button')
        .map((b) => b.textContent),
    ).toEqual(['Retour', 'Fermer', 'Ouvrir la fiche détaillée', "Modifier l'enregistrement", 'Étiqueter la ligne']);
    await userEvent.click(within(feuille).getByTestId(`etiqueter-ligne-${premiere.id}`));
    await waitFor(() => expect(message()).toContain('Fiche étiquetée.'));
    expect(screen.queryByTestId(`menu-actions-ligne-${premiere.id}`)).toBeNull();

    await userEvent.click(screen.getByTestId(`btn-actions-ligne-${premiere.id}`));
    await userEvent.click(screen.getByTestId(`action-ouvrir-${premiere.id}`));
    const fiche = screen.getByTestId('fiche-module4');
    expect(
      within(fiche)
        .getAllByRole('button')
        .map((b) => b.textContent),
    ).toEqual(['Modifier', 'Étiqueter', 'WhatsApp']);
    await userEvent.click(within(fiche).getByTestId('etiqueter-module4'));
    await waitFor(() =>
      expect(recues).toEqual([
        ['feuille', premiere.id],
        ['fiche', premiere.id],
      ]),
    );
  });

  it('starts its preparation when its button is pointed at or focused, before any click', async () => {
    ouvrir('operateur');
    const [premiere] = exemples;
    await userEvent.click(await screen.findByTestId(`btn-actions-ligne-${premiere.id}`));
    expect(preparer).not.toHaveBeenCalled();
    await userEvent.hover(screen.getByTestId(`etiqueter-ligne-${premiere.id}`));
    expect(preparer).toHaveBeenCalled();
    expect(recues).toEqual([]);
    preparer.mockClear();
    screen.getByTestId(`etiqueter-ligne-${premiere.id}`).focus();
    expect(preparer).toHaveBeenCalled();
    expect(recues).toEqual([]);
  });

  it('offers the selection its count and shows a refusal', async () => {
    ouvrir('proprietaire');
    const cases = await screen.findAllByRole('checkbox', { name: /^Sélectionner / });
    await userEvent.click(cases[0]);
    await userEvent.click(cases[1]);
    await userEvent.click(screen.getByText('Étiqueter (2)'));
    await waitFor(() => expect(message()).toContain('Étiquetage groupé impossible.'));
    expect(screen.getByText('Supprimer (2)')).toBeTruthy();
  });

  it('is not offered where its condition says no', async () => {
    ouvrir('lecteur');
    const [premiere] = exemples;
    await userEvent.click(await screen.findByTestId(`btn-actions-ligne-${premiere.id}`));
    expect(screen.queryByText('Étiqueter la ligne')).toBeNull();
    await userEvent.click(screen.getByTestId(`action-ouvrir-${premiere.id}`));
    expect(screen.queryByTestId('etiqueter-module4')).toBeNull();
  });
});

describe('the detail view’s WhatsApp summary', () => {
  afterEach(() => vi.restoreAllMocks());

  // The record's own number when it has one; otherwise WhatsApp asks whom to send it to.
  it.each([
    { cas: 'a client with a telephone', moduleId: 'module4', reference: 'CLI-SPX-001', numero: '242066142783' },
    { cas: 'a client whose telephone is blank', moduleId: 'module4', reference: 'CLI-9', numero: '' },
    { cas: 'a job site, which has no telephone', moduleId: 'module1', reference: 'SPX-2026-001', numero: '' },
  ])('goes to $cas without the maker’s number', async ({ moduleId, reference, numero }) => {
    const base = await obtenirBase();
    await chargerExemples(base, 'proprietaire');
    await enregistrerFiche(
      base,
      MODULES[3].table,
      { code_contact: 'CLI-9', nom_complet: 'Mme Bouesso', telephone: '  ' },
      'u',
    );
    const ouvrirOnglet = vi.spyOn(window, 'open').mockImplementation(() => null);
    render(<EcranModule {...proprietesEssai(moduleId, droits('proprietaire'))} />);
    const ligne = (await screen.findByTitle(reference)).closest('tr')!;
    await userEvent.click(within(ligne).getByRole('button', { name: 'Ouvrir' }));
    await userEvent.click(within(screen.getByTestId(`fiche-${moduleId}`)).getByRole('button', { name: 'WhatsApp' }));
    await waitFor(() => expect(message()).toContain('WhatsApp ouvert avec le récapitulatif de la fiche.'));

    expect(ouvrirOnglet).toHaveBeenCalledTimes(1);
    const [url, cible, options] = ouvrirOnglet.mock.calls[0];
    expect([cible, options]).toEqual(['_blank', 'noopener,noreferrer']);
    const lien = new URL(String(url));
    expect(`${lien.origin}${lien.pathname}`).toBe(`https://wa.me/${numero}`);
    const objet = MODULES.find((m) => m.id === moduleId)!.objetCentral;
    expect(lien.searchParams.get('text')?.split('\n')[0]).toBe(`*Plomberie Mavoungou — ${objet}*`);
    expect(String(url)).not.toContain(WHATSAPP_SUPPORT);
  });
});
