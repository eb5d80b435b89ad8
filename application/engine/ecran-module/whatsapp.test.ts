import { describe, expect, it } from 'vitest';
import { MODULES } from '../definitions';
import { exemples, fiche } from '../liste/essai-fiches';
import { recapitulatifWhatsApp } from './whatsapp';

describe('WhatsApp summary', () => {
  it('titles the record and lists its filled fields, amounts in money format', () => {
    const module = MODULES[1];
    const texte = recapitulatifWhatsApp(module, exemples(module)[0], 'Plomberie Mavoungou', 'CDF');
    expect(texte.split('\n')).toEqual([
      '*Plomberie Mavoungou — Tarif plomberie*',
      '- Code barème : TAR-SPX-001',
      "- Prestation sanitaire / Réseau : Pose Complète Salle d'Eau (WC + Lavabo + Colonne Douche + Siphon Sol)",
      '- Domaine : Sanitaires (WC, Lavabo, Douche)',
      '- Coût colle, téflon, joints & aide : 22 000 CDF',
      '- Tarif client facturé : 85 000 CDF',
      // Not an amount in lists and documents: shown as the plain number.
      '- Marge nette artisan : 63000',
      "- Unité facturation : Par salle d'eau",
      '- Statut barème : Tarif chantier neuf',
      "- Conditions & garantie étanchéité : Main-d'œuvre raccordement eau froide/chaude, joints silicone et test étanchéité.",
    ]);
  });

  it('leaves out empty and blank fields', () => {
    const module = MODULES[3];
    const texte = recapitulatifWhatsApp(
      module,
      fiche(module, { code_contact: 'CLI-1', nom_complet: '  ', telephone: '' }),
      'X',
      'FCFA',
    );
    expect(texte).toBe('*X — Client / Partenaire*\n- Code fiche : CLI-1');
  });
});
