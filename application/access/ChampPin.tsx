// A masked PIN input that keeps digits only, six at most.
import { filtrerSaisiePin } from './compte';

export function ChampPin({
  id,
  testId,
  valeur,
  surChangement,
  placeholder,
  desactive,
  libelleAccessible,
}: {
  id: string;
  testId: string;
  valeur: string;
  surChangement: (pin: string) => void;
  placeholder?: string;
  desactive?: boolean;
  libelleAccessible?: string;
}) {
  return (
    <input
      id={id}
      data-testid={testId}
      className="korvex-saisie korvex-saisie-pin"
      type="password"
      inputMode="numeric"
      autoComplete="off"
      value={valeur}
      placeholder={placeholder}
      disabled={desactive}
      aria-label={libelleAccessible}
      onChange={(e) => surChangement(filtrerSaisiePin(e.target.value))}
    />
  );
}
