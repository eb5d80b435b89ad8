// Whole numbers, decimals and amounts: grouped by thousands while the input rests, plain
// while it is being edited; every keystroke stores the number read from the text.
import { useState } from 'react';
import type { InputHTMLAttributes } from 'react';
import { afficherNombreSaisie, lireNombre, type TypeNumerique } from '../champs/nombres';

type AttributsSaisie = Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'onChange' | 'type'>;

export function SaisieNombre({
  type,
  valeur,
  onValeur,
  ...attributs
}: AttributsSaisie & { type: TypeNumerique; valeur: unknown; onValeur: (valeur: number | '') => void }) {
  // The text being typed, kept while the input has focus so that "10," or "-" stay as typed.
  const [texteEnCours, setTexteEnCours] = useState<string | null>(null);
  const affiche = texteEnCours ?? afficherNombreSaisie(valeur, type);
  return (
    <input
      {...attributs}
      type="text"
      inputMode={type === 'decimal' ? 'decimal' : 'numeric'}
      autoComplete="off"
      value={affiche}
      onFocus={(e) => {
        setTexteEnCours(valeur === undefined || valeur === null ? '' : String(valeur));
        attributs.onFocus?.(e);
      }}
      onBlur={(e) => {
        setTexteEnCours(null);
        attributs.onBlur?.(e);
      }}
      onChange={(e) => {
        setTexteEnCours(e.target.value);
        onValeur(lireNombre(e.target.value, type));
      }}
    />
  );
}
