import { describe, expect, it } from 'vitest';
import { MODULES } from '../definitions';
import { compteEntete, fichesPourIndicateurs, valeurIndicateur } from './indicateurs';
import { calculerListeAffichee, FILTRE_TOUS } from './liste';
import { exemples, fiche } from './fiches-test';

const [MODULE1, , MODULE3, , MODULE5] = MODULES;

describe('indicator cards', () => {
  it.each([
    ['module1', ['740 000 FCFA', '285 000 FCFA', '2', '3']],
    ['module2', ['56 333 FCFA', '3', '3']],
    ['module3', ['173 100 FCFA', '1', '3']],
    ['module4', ['1', '3']],
    ['module5', ['155 000 FCFA', '92 000 FCFA', '63 000 FCFA', '3']],
  ])('%s with only its examples reads %j', (id, attendus) => {
    const module = MODULES.find((m) => m.id === id)!;
    const fiches = fichesPourIndicateurs(exemples(module));
    expect(module.indicateurs.map((i) => valeurIndicateur(i, fiches, 'FCFA'))).toEqual(attendus);
  });

  it('leaves the examples out as soon as a real record is displayed', () => {
    const reelles = [
      fiche(MODULE5, { montant_entree: 1000, montant_sortie: 0, statut: 'Validé' }),
      fiche(MODULE5, { montant_entree: 500, montant_sortie: 2000, statut: 'À pointer' }),
    ];
    const affichees = [...exemples(MODULE5), ...reelles];
    const valeurs = MODULE5.indicateurs.map((i) => valeurIndicateur(i, fichesPourIndicateurs(affichees), 'CDF'));
    expect(valeurs).toEqual(['1 500 CDF', '2 000 CDF', '-500 CDF', '1']);
  });

  it('follow the search and the status filter', () => {
    const affichees = calculerListeAffichee(exemples(MODULE3), MODULE3, {
      recherche: 'vannes',
      filtreStatut: FILTRE_TOUS,
      triColonne: null,
      triSens: 'desc',
    });
    expect(MODULE3.indicateurs.map((i) => valeurIndicateur(i, fichesPourIndicateurs(affichees), 'FCFA'))).toEqual([
      '14 000 FCFA',
      '1',
      '1',
    ]);
  });
});

describe('header count', () => {
  it.each([
    [0, 0, true, '0 élément'],
    [1, 0, true, '1 élément'],
    [0, 3, true, '3 éléments (exemples)'],
    [2, 3, true, '5 éléments'],
    [2, 0, false, '2 éléments · Lecture seule'],
    [0, 1, false, '1 élément (exemples) · Lecture seule'],
  ])('%i real and %i examples, writer %s: %s', (nbReelles, nbExemples, peutEcrire, attendu) => {
    const affichees = [
      ...Array.from({ length: nbReelles }, () => fiche(MODULE1, {})),
      ...exemples(MODULE1).slice(0, nbExemples),
    ];
    expect(compteEntete(affichees, peutEcrire)).toBe(attendu);
  });
});
