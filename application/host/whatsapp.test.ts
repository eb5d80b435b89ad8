// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { WHATSAPP_SUPPORT } from '../produit';
import { NOM_PONT_PUBLIC } from './pont';
import { lienWhatsApp, MESSAGE_WHATSAPP_OUVERT, ouvrirMessageWhatsApp } from './whatsapp';

const portee = globalThis as Record<string, unknown>;

afterEach(() => {
  delete portee[NOM_PONT_PUBLIC];
  vi.restoreAllMocks();
});

describe('lien WhatsApp', () => {
  it.each([
    { destinataire: '+242 06 612 34 56', attendu: 'https://wa.me/242066123456?text=Bonjour' },
    // Without a number WhatsApp asks whom to send to: nothing goes to the maker by default.
    { destinataire: 'aucun chiffre', attendu: 'https://wa.me/?text=Bonjour' },
    { destinataire: '', attendu: 'https://wa.me/?text=Bonjour' },
    { destinataire: undefined, attendu: 'https://wa.me/?text=Bonjour' },
  ])('destinataire $destinataire', ({ destinataire, attendu }) => {
    const lien = lienWhatsApp('Bonjour', destinataire);
    expect(lien).toBe(attendu);
    expect(lien).not.toContain(WHATSAPP_SUPPORT);
  });

  it('encode le message en UTF-8', () => {
    expect(lienWhatsApp('Devis n°12 : 5 000 FCFA & été?', '1')).toBe(
      'https://wa.me/1?text=Devis%20n%C2%B012%20%3A%205%20000%20FCFA%20%26%20%C3%A9t%C3%A9%3F',
    );
  });
});

describe('ouverture du message', () => {
  const url = 'https://wa.me/242?text=Salut';

  it("passe par l'hôte quand il est là", async () => {
    const invoke = vi.fn(async () => null);
    portee[NOM_PONT_PUBLIC] = { invoke };
    const ouvrir = vi.spyOn(window, 'open').mockImplementation(() => null);
    expect(await ouvrirMessageWhatsApp('Salut', '242')).toEqual({ ok: true, url, message: MESSAGE_WHATSAPP_OUVERT });
    expect(invoke).toHaveBeenCalledWith('ouvrir_url_externe', { url });
    expect(ouvrir).not.toHaveBeenCalled();
  });

  it.each([
    { cas: 'sans hôte', pont: undefined },
    { cas: "refusé par l'hôte", pont: { invoke: () => Promise.reject(new Error('Ouverture refusée')) } },
  ])('ouvre un nouvel onglet $cas', async ({ pont }) => {
    if (pont) portee[NOM_PONT_PUBLIC] = pont;
    const ouvrir = vi.spyOn(window, 'open').mockImplementation(() => null);
    expect(await ouvrirMessageWhatsApp('Salut', '242')).toEqual({ ok: true, url, message: MESSAGE_WHATSAPP_OUVERT });
    expect(ouvrir).toHaveBeenCalledWith(url, '_blank', 'noopener,noreferrer');
  });

  it('répond pareil quand le navigateur bloque la fenêtre', async () => {
    vi.spyOn(window, 'open').mockImplementation(() => {
      throw new Error('bloquée');
    });
    expect((await ouvrirMessageWhatsApp('Salut', '242')).ok).toBe(true);
  });
});
