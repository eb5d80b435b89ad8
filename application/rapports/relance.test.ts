import { describe, expect, it } from 'vitest';
import { PERSONNES_EXEMPLES } from '../engine/definitions/listes-communes';
import { RAPPORTS } from './definitions';
import { exemplesDe, ficheDe } from './essai-rapports';
import { contactDuClient, nomPrincipal, relanceClient } from './relance';

const reste = RAPPORTS.find((r) => r.id === 'reste-a-encaisser');
const ORGANISATION = { nomOrganisme: 'Plomberie du Fleuve', devise: 'FCFA' };

describe('reminders of clients who owe money', () => {
  it('go to the contact bearing the client name, details in brackets aside', () => {
    if (!reste) throw new Error('reste');
    const client = `${PERSONNES_EXEMPLES.proprietaireVilla} (Villa R+1 — Djiri)`;
    const r = relanceClient(reste, client, 220000, { clients_plomberie: exemplesDe('module4') }, ORGANISATION);
    expect(r.destinataire).toBe('+242 06 614 27 83');
    expect(r.message).toContain(`Bonjour ${PERSONNES_EXEMPLES.proprietaireVilla},`);
    expect(r.message).toContain('220 000 FCFA');
    expect(r.message).toContain('Plomberie du Fleuve');
  });

  it('name nobody when no contact bears the name, or only a training one does', () => {
    if (!reste) throw new Error('reste');
    const formation = ficheDe('module4', { nom_complet: 'Hôtel du Port', est_formation: true });
    const tables = { clients_plomberie: [...exemplesDe('module4'), formation] };
    for (const client of ['Restaurant Le Baobab (Cuisine)', 'Hôtel du Port']) {
      const r = relanceClient(reste, client, 5000, tables, ORGANISATION);
      expect(r.destinataire).toBeUndefined();
      expect(r.message).toContain('5 000 FCFA');
    }
  });

  it.each([
    ['Awa Diop (Villa Djiri)', 'Awa Diop'],
    ['  Awa Diop  ', 'Awa Diop'],
    ['(Sans nom)', '(Sans nom)'],
  ])('the name of %j is %j', (nom, attendu) => {
    expect(nomPrincipal(nom)).toBe(attendu);
  });

  it('matches names whatever their accents and case', () => {
    const contacts = [ficheDe('module4', { nom_complet: 'ÉLODIE MBEMBA (Bureau)' })];
    expect(contactDuClient('Elodie Mbemba (Villa)', contacts, 'nom_complet')).toBe(contacts[0]);
    expect(contactDuClient('Elodie', contacts, 'nom_complet')).toBeUndefined();
  });
});
