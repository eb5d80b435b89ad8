import { describe, expect, it } from 'vitest';
import { MODULES } from '../definitions';
import { afficherIndicateur, valeursIndicateurs } from '../liste';
import { exemples, fiche } from './essai-fiches';
import { compteEntete } from './compte-entete';

describe('indicator cards', () => {
  it.each([
    ['module1', ['740 000 FCFA', '285 000 FCFA', '2', '3']],
    ['module2', ['56 333 FCFA', '3', '3']],
    ['module3', ['173 100 FCFA', '1', '3']],
    ['module4', ['1', '3']],
    ['module5', ['155 000 FCFA', '92 000 FCFA', '63 000 FCFA', '3']],
  ])('%s with only its examples reads %j', (id, attendus) => {
    const module = MODULES.find((m) => m.id === id)!;
    const valeurs = valeursIndicateurs(module, exemples(module));
    expect(module.indicateurs.map((indicateur, i) => afficherIndicateur(indicateur, valeurs[i], 'FCFA'))).toEqual(
      attendus,
    );
  });
});

describe('header count', () => {
  const module = MODULES[0];
  it.each([
    [0, 0, true, '0 élément'],
    [1, 0, true, '1 élément'],
    [0, 3, true, '3 éléments (exemples)'],
    [2, 3, true, '5 éléments'],
    [2, 0, false, '2 éléments · Lecture seule'],
    [0, 1, false, '1 élément (exemples) · Lecture seule'],
  ])('%i real and %i examples, writer %s: %s', (nbReelles, nbExemples, peutEcrire, attendu) => {
    const affichees = [
      ...Array.from({ length: nbReelles }, () => fiche(module, {})),
      ...exemples(module).slice(0, nbExemples),
    ];
    expect(compteEntete(affichees, peutEcrire)).toBe(attendu);
  });
});
