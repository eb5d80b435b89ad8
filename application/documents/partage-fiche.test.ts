import { describe, expect, it, vi } from 'vitest';
import { MODULES } from '../engine/definitions';
import { exemples, fiche } from '../engine/liste/essai-fiches';
import { lienWhatsApp, MESSAGE_WHATSAPP_OUVERT } from '../host/whatsapp';
import { WHATSAPP_SUPPORT } from '../produit';
import { partagerDocument } from './actions';
import { PARAMETRES_DEFAUT } from './parametres-organisation';

describe('the viewer’s share of one record', () => {
  // The record's own number when it has one; otherwise WhatsApp asks whom to send it to.
  it.each([
    {
      cas: 'a client with a telephone',
      module: MODULES[3],
      enregistrement: exemples(MODULES[3])[0],
      numero: '242066142783',
    },
    {
      cas: 'a client without one',
      module: MODULES[3],
      enregistrement: fiche(MODULES[3], { code_contact: 'CLI-9', nom_complet: 'Mme Bouesso' }),
      numero: '',
    },
    { cas: 'a job site', module: MODULES[0], enregistrement: exemples(MODULES[0])[0], numero: '' },
  ])('sends the summary of $cas, never to the maker', async ({ module, enregistrement, numero }) => {
    const ouvrirWhatsApp = vi.fn(async (texte: string, destinataire?: string) => ({
      ok: true as const,
      url: lienWhatsApp(texte, destinataire),
      message: MESSAGE_WHATSAPP_OUVERT,
    }));
    const structure = { ...PARAMETRES_DEFAUT, niveaux: [], nomOrganisme: 'Plomberie Mavoungou' };
    const resultat = await partagerDocument(
      {
        module,
        fiches: [enregistrement],
        typeDocument: 'fiche',
        titre: module.objetCentral,
        orientation: 'portrait',
        structure,
      },
      { ouvrirWhatsApp },
    );
    expect(resultat).toMatchObject({ ok: true, message: 'WhatsApp ouvert avec le récapitulatif de la fiche.' });
    const { url } = await ouvrirWhatsApp.mock.results[0].value;
    const [adresse, texte] = url.split('?text=');
    expect(adresse).toBe(`https://wa.me/${numero}`);
    expect(decodeURIComponent(texte).split('\n')[0]).toBe(`*Plomberie Mavoungou — ${module.objetCentral}*`);
    expect(url).not.toContain(WHATSAPP_SUPPORT);
  });
});
