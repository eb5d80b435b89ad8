// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { droits, ROLES } from '../access/roles';
import { ajouterJournal, lireJournal, type BaseKorvex } from '../engine/stockage';
import { ouvrirBaseEssai } from '../engine/stockage/essai-base';
import { EcranJournal } from './EcranJournal';
import { accesSurete, SECTIONS_SURETE, VUE_JOURNAL } from './journal-ecran';

let base: BaseKorvex;
beforeEach(async () => {
  base = await ouvrirBaseEssai();
});
afterEach(cleanup);

describe('journal screen', () => {
  it('shows the 80 latest lines newest first and checks the whole chain', async () => {
    for (let i = 0; i < 85; i++) await ajouterJournal(base, 'chef', 'MAJ_PARAMETRES', 'structure', `n${i}`);
    const toutes = await lireJournal(base);
    render(<EcranJournal base={base} />);
    expect(screen.getByTestId('ecran-journal').querySelector('h2')?.textContent).toBe(
      "Journal d'audit chaîné (SHA-256)",
    );
    await screen.findAllByText('MAJ_PARAMETRES');
    const rangees = [...document.querySelectorAll('tbody tr')].map((tr) => [...tr.children].map((c) => c.textContent));
    expect(rangees).toHaveLength(80);
    const derniere = toutes[84];
    expect(rangees[0]).toEqual([
      derniere.horodatage.replace('T', ' ').slice(0, 19),
      'chef',
      'MAJ_PARAMETRES',
      'structure',
      derniere.hash_courant.slice(0, 12),
    ]);
    expect([...document.querySelectorAll('thead th')].map((c) => c.textContent)).toEqual([
      'Horodatage UTC',
      'Utilisateur',
      'Action',
      'Cible',
      'Empreinte',
    ]);

    fireEvent.click(screen.getByTestId('btn-verifier-journal'));
    expect((await screen.findByTestId('resultat-journal')).textContent).toBe('Chaîne SHA-256 intacte (85 entrées).');

    await base.journal.update(toutes[3].id, { details: 'n3 modifié' });
    fireEvent.click(screen.getByTestId('btn-verifier-journal'));
    await screen.findByText("Anomalie détectée à l'index 3.");
  });

  it('reports an empty journal as intact with 0 entries', async () => {
    render(<EcranJournal base={base} />);
    fireEvent.click(screen.getByTestId('btn-verifier-journal'));
    expect((await screen.findByTestId('resultat-journal')).textContent).toBe('Chaîne SHA-256 intacte (0 entrées).');
  });
});

describe('who reaches the safety screens', () => {
  it.each([
    ['proprietaire', false, { journal: true, sauvegarde: true, 'paquet-sync': true }],
    ['gestionnaire', false, { journal: true, sauvegarde: false, 'paquet-sync': false }],
    ['operateur', false, { journal: false, sauvegarde: false, 'paquet-sync': false }],
    ['lecteur', false, { journal: false, sauvegarde: false, 'paquet-sync': false }],
    ['proprietaire', true, { journal: false, sauvegarde: false, 'paquet-sync': false }],
  ])('%s (secondary device: %s)', (role, secondaire, attendu) => {
    const d = droits(role);
    const acces = Object.fromEntries([
      ['journal', accesSurete(VUE_JOURNAL.droit, d, secondaire)],
      ...SECTIONS_SURETE.map((s) => [s.id, accesSurete(s.droit, d, secondaire)]),
    ]);
    expect(acces).toEqual(attendu);
    expect(ROLES.some((r) => r.role === role)).toBe(true);
  });
});
